// The game's enumerations as files write them: each value by its name.
#include "engine/data/declaration.h"
#include "game/core/action_type.h"
#include "game/core/animation_type.h"
#include "game/core/effect_type.h"
#include "game/core/enemy_type.h"
#include "game/core/floating_text_type.h"
#include "game/core/hero_head_type.h"
#include "game/core/place_type.h"
#include "game/core/position_type.h"
#include "game/core/screen_ratio.h"
#include "game/core/sfx.h"

namespace Korvo {
namespace {

// Nothing in this file uses these objects by name: each does its work in its constructor, which
// runs during static initialisation, from the top of the file down. The text and the enumerator of
// a pair are tied together only here, so renaming an enumerator leaves the text as it was, while
// changing a text means that files holding the old one no longer match it. The list has a pair for
// each of the 25 sounds, from Click to HeroLanding.
const Engine::EnumDeclaration<Sfx> sfx("Sfx", {{"Click", Sfx::Click},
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
// Texts need to be distinct only within one enumeration, since each declaration is made for its
// own type under its own type name. "Attack" here is AnimationType::Attack while the same text in
// the ActionType table is ActionType::Attack, and "Fly" is also the text of an enemy kind.
const Engine::EnumDeclaration<AnimationType> animationType("AnimationType", {{"Idle", AnimationType::Idle},
                                                                             {"Shoot", AnimationType::Shoot},
                                                                             {"Jump", AnimationType::Jump},
                                                                             {"Fly", AnimationType::Fly},
                                                                             {"Landing", AnimationType::Landing},
                                                                             {"StandUp", AnimationType::StandUp},
                                                                             {"Dance", AnimationType::Dance},
                                                                             {"Walk", AnimationType::Walk},
                                                                             {"Turn", AnimationType::Turn},
                                                                             {"Attack", AnimationType::Attack},
                                                                             {"LookAround", AnimationType::LookAround},
                                                                             {"Run", AnimationType::Run},
                                                                             {"Aim", AnimationType::Aim}});
// The text for the ceiling is the short "Ceil", and data has to spell it that way. "Wall" happens
// to equal the name of the physics layer in Layer::Wall, but the two are separate literals, so
// changing one does not change the other.
const Engine::EnumDeclaration<PlaceType> placeType("PlaceType", {{"Ground", PlaceType::Ground},
                                                                 {"Wall", PlaceType::Wall},
                                                                 {"Ceil", PlaceType::Ceil},
                                                                 {"Air", PlaceType::Air}});
// These name faces of a surface, not places of the hero, and the two are easy to swap in data:
// "Bottom" is the underside, which serves as a ceiling, and "Above" is the top, which serves as
// ground. "Left" and "Right" are the wall sides and also name the hand of a web rope. No face
// corresponds to PlaceType::Air.
const Engine::EnumDeclaration<PositionType> positionType("PositionType", {{"Left", PositionType::Left},
                                                                          {"Right", PositionType::Right},
                                                                          {"Bottom", PositionType::Bottom},
                                                                          {"Above", PositionType::Above}});
// The two texts are those of this type alone; "Attack" here says nothing about which animation
// plays, as AnimationType has its own entry with that text.
const Engine::EnumDeclaration<ActionType> actionType("ActionType",
                                                     {{"Move", ActionType::Move}, {"Attack", ActionType::Attack}});
const Engine::EnumDeclaration<ScreenAspectRatio> screenAspectRatio("ScreenAspectRatio",
                                                                   {{"None", ScreenAspectRatio::None},
                                                                    {"AR16By9", ScreenAspectRatio::AR16By9},
                                                                    {"AR18By9", ScreenAspectRatio::AR18By9},
                                                                    {"AR19Point5By9", ScreenAspectRatio::AR19Point5By9},
                                                                    {"AR19Point3By9", ScreenAspectRatio::AR19Point3By9},
                                                                    {"AR21By9", ScreenAspectRatio::AR21By9},
                                                                    {"AR16By10", ScreenAspectRatio::AR16By10},
                                                                    {"AR4By3", ScreenAspectRatio::AR4By3},
                                                                    {"AR3By2", ScreenAspectRatio::AR3By2}});
// The texts are the enumerators' names and not necessarily the words drawn on screen. "Bomb" is
// number 2 here but number 1 in EnemyType, so a bare number means nothing without its type.
const Engine::EnumDeclaration<FloatingTextType> floatingTextType("FloatingTextType",
                                                                 {{"Attention", FloatingTextType::Attention},
                                                                  {"Hit", FloatingTextType::Hit},
                                                                  {"Bomb", FloatingTextType::Bomb},
                                                                  {"Miss", FloatingTextType::Miss},
                                                                  {"Repel", FloatingTextType::Repel}});
// Pairing by name matters most here, because a head's place in this list is not its number: Tv3 is
// third in the list but has number 3 where counting from zero would give 2, Speaker1 is fifth and
// has number 20, and Spider is last with number 100. Code that walks the heads by adding one would
// meet numbers that have no enumerator.
const Engine::EnumDeclaration<HeroHeadType> heroHeadType("HeroHeadType", {{"Tv1", HeroHeadType::Tv1},
                                                                          {"Tv2", HeroHeadType::Tv2},
                                                                          {"Tv3", HeroHeadType::Tv3},
                                                                          {"Tv4", HeroHeadType::Tv4},
                                                                          {"Speaker1", HeroHeadType::Speaker1},
                                                                          {"Speaker2", HeroHeadType::Speaker2},
                                                                          {"Speaker3", HeroHeadType::Speaker3},
                                                                          {"Speaker4", HeroHeadType::Speaker4},
                                                                          {"Cctv", HeroHeadType::Cctv},
                                                                          {"Camera", HeroHeadType::Camera},
                                                                          {"Robot", HeroHeadType::Robot},
                                                                          {"Spider", HeroHeadType::Spider}});
// A value added to the enum compiles without a pair here, but then it has no text in this table,
// so extend both together. The same holds for the other tables in this file.
const Engine::EnumDeclaration<EffectType> effectType("EffectType",
                                                     {{"Blood", EffectType::Blood},
                                                      {"TentacleCollision", EffectType::TentacleCollision}});
// The six texts follow the enum's numbers 0 to 5. "Bomb" and "Fly" also occur in the
// FloatingTextType and AnimationType tables, where they stand for unrelated values.
const Engine::EnumDeclaration<EnemyType> enemyType("EnemyType", {{"Baton", EnemyType::Baton},
                                                                 {"Bomb", EnemyType::Bomb},
                                                                 {"Shield", EnemyType::Shield},
                                                                 {"Hulk", EnemyType::Hulk},
                                                                 {"Fire", EnemyType::Fire},
                                                                 {"Fly", EnemyType::Fly}});

}  // namespace
}  // namespace Korvo
