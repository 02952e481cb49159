#include "game/managers/sfx_data.h"

#include "engine/data/declaration.h"

namespace Managers {
namespace {

using Korvo::Sfx;

const Engine::EnumDeclaration<Sfx> sfxDeclaration(
    "Sfx", {{"Click", Sfx::Click},
            {"ShootToMove", Sfx::ShootToMove},
            {"ShootToKick", Sfx::ShootToKick},
            {"Dead", Sfx::Dead},
            {"Kick", Sfx::Kick},
            {"WoodenBridgeBreak", Sfx::WoodenBridgeBreak},
            {"FirstBlood", Sfx::FirstBlood},
            {"DoubleKill", Sfx::DoubleKill},
            {"TripleKill", Sfx::TripleKill},
            {"QuadraKill", Sfx::QuadraKill},
            {"PentaKill", Sfx::PentaKill},
            {"LegendaryKill", Sfx::LegendaryKill},
            {"Win", Sfx::Win},
            {"Lose", Sfx::Lose},
            {"BombExplosion", Sfx::BombExplosion},
            {"Buy", Sfx::Buy},
            {"SpiderSense", Sfx::SpiderSense},
            {"ShieldRepel", Sfx::ShieldRepel},
            {"Button", Sfx::Button},
            {"HulkRoar", Sfx::HulkRoar},
            {"HulkClap", Sfx::HulkClap},
            {"Laugh", Sfx::Laugh},
            {"RocketLaunch", Sfx::RocketLaunch},
            {"Throw", Sfx::Throw},
            {"HeroLanding", Sfx::HeroLanding}});

const Engine::Declaration<SfxData> sfxDataDeclaration =
    Engine::Declaration<SfxData>("SfxData").Field("sfx", &SfxData::sfx).Field("audioClip", &SfxData::audioClip);

}  // namespace
}  // namespace Managers
