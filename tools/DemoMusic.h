#pragma once

// The demo's music as Standard MIDI Files, composed here: "Music/title.mid", a slow air for
// flute, harp, strings and bass (about 30 s); "Music/field.mid", a walking tune for ocarina,
// guitar, bass and light drums (about 36 s); "Music/house.mid", a quiet tune for music box,
// piano, strings and bass, for indoors (about 26 s). Each opens with one bar of introduction
// and marks the start of its second bar with controller 111, where the player loops back to.

#include <cstdint>
#include <vector>

namespace zenval {

std::vector<uint8_t> ComposeTitleMusic();
std::vector<uint8_t> ComposeFieldMusic();
std::vector<uint8_t> ComposeHouseMusic();

}  // namespace zenval
