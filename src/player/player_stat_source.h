#pragma once
// The stat catalogue's view of the run's player: the player's getters as the stats screens ask
// them, read without changing play.
namespace game {

class PlayerStatSource;

// The one source the play layer installs in StatReader::source.
PlayerStatSource* PlayerStatReaderSource();

}  // namespace game
