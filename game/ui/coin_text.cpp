/*
 * Writes the coin balance to a label as plain decimal text, or nowhere when no label is set.
 */
#include "game/ui/coin_text.h"

#include <string>

#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"

namespace Ui {
namespace {

const Engine::Declaration<CoinText> coinTextDeclaration = Engine::Declaration<CoinText>("CoinText")
                                                              .Field("game_Coins", &CoinText::game_Coins)
                                                              .Field("text", &CoinText::text)
                                                              .Method("SetValue", &CoinText::SetValue);

}  // namespace

void CoinText::SetValue() {
  // OnEnable and Start come through here too, so this line in the log does not prove a change of
  // balance.
  Engine::Debug::Log("on coinChange event");
  if (text) text->SetText(std::to_string(game_Coins.value()));
}

}  // namespace Ui
