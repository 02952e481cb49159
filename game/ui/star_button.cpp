/*
 * SetEnable stores the flag and switches the overlay's object with it, and Start calls it with the
 * declared field's value, so the picture matches the data from the beginning.
 */
#include "game/ui/star_button.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"

namespace Ui {
namespace {

const Engine::Declaration<StarButton> starButtonDeclaration = Engine::Declaration<StarButton>("StarButton")
                                                                  .Field("enable", &StarButton::enable)
                                                                  .Field("star", &StarButton::star)
                                                                  .Field("on", &StarButton::on);

}  // namespace

void StarButton::SetEnable(bool value) {
  enable = value;
  // Without an overlay the flag is still kept.
  if (on) on->gameObject().SetActive(value);
}

}  // namespace Ui
