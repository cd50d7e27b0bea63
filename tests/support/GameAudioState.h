#pragma once

// The game's sound as the boss key leaves it, read through look-ups of the tests' own: how
// many active render endpoints there are, and in how many of them the game's session is
// muted. Needs COM on the calling thread.
struct GameAudioState {
    int endpoints = 0;
    int muted = 0;
};

GameAudioState ReadGameAudioState();
// Mutes or unmutes the game's session on every active render endpoint, as a player would.
void SetGameMuted(bool muted);
