#pragma once
// Content names the player's frame plays, spawns and sets: sounds, pooled effects, tags, material
// properties and text ids. The default content authors each of them.
#include <string_view>

namespace game::player_content {

inline constexpr std::string_view kLandSound = "player_land";  // landing and jumping
inline constexpr std::string_view kLandTrigger = "Land";       // the camera animator's landing
inline constexpr std::string_view kCurveEndSound = "player_curve_end";
inline constexpr std::string_view kSlamSound = "player_slam";
inline constexpr std::string_view kWindWallSound = "player_wind_wall";
inline constexpr std::string_view kClickSound = "ui_click";
inline constexpr std::string_view kSlamEffect = "ShockRing";
inline constexpr std::string_view kWindWallTag = "WindWall";
// The pooled effect whose copies show the wind walls of game-mode kind 12.
inline constexpr std::string_view kWindWallEffect = "WindWall";
// The attachments' flash material property the frame drives.
inline constexpr std::string_view kFlashProperty = "_FlashAmount";
// The tracer material's keyword and colour property.
inline constexpr std::string_view kTracerKeyword = "_TRACER";
inline constexpr std::string_view kTracerColorProperty = "_TracerColor";
// The prefix of the HUD's damage-per-second read-out (its one text argument).
inline constexpr std::string_view kDamagePerSecondPrefix = "";
// The held items' effects of an ability use: pooled effects and the burst's sound.
inline constexpr std::string_view kAbilityShardEffect = "AbilityShard";
inline constexpr std::string_view kAbilityGroundRingEffect = "AbilityGroundRing";
inline constexpr std::string_view kAbilityGroundWaveEffect = "AbilityGroundWave";
inline constexpr std::string_view kAbilityBurstEffect = "AbilityBurst";
inline constexpr std::string_view kAbilityBurstSound = "ability_burst";
// Played through the mixer's sound player when the intro ends.
inline constexpr std::string_view kIntroEndSound = "intro_end";

}  // namespace game::player_content
