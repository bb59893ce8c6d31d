#include "tools/DemoMusic.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>

#include "audio/MidiFile.h"
#include "audio/MidiWriter.h"

namespace zenval {

namespace {

constexpr uint16_t kDivision = 480;
constexpr uint32_t kEighth = kDivision / 2;
constexpr uint32_t kBar = 4 * kDivision;
constexpr uint8_t kDrums = 9;

// One channel's events, kept until the track is written so that they can be put in order.
class TPart {
 public:
  TPart(uint8_t channel, uint8_t program, uint8_t volume, uint8_t pan) : Channel_(channel) {
    if (channel != kDrums) Add(0, 0xC0, program, 0);
    Add(0, 0xB0, 7, volume);
    Add(0, 0xB0, 10, pan);
    Add(0, 0xB0, 91, 40);  // a little reverb
  }

  void Note(uint32_t tick, uint32_t length, int key, int velocity) {
    Add(tick, 0x90, static_cast<uint8_t>(key), static_cast<uint8_t>(velocity));
    Add(tick + length, 0x80, static_cast<uint8_t>(key), 0);
  }

  // Note-offs go before note-ons of the same tick, so a repeated key sounds again.
  std::vector<uint8_t> Finish() {
    std::stable_sort(Events_.begin(), Events_.end(), [](const TEvent& a, const TEvent& b) {
      return std::tie(a.Tick, a.Order) < std::tie(b.Tick, b.Order);
    });
    TMidiTrackWriter track;
    for (const TEvent& event : Events_)
      track.Channel(event.Tick, static_cast<uint8_t>(event.Status | Channel_), event.Data1,
                    event.Data2);
    return track.Finish();
  }

 private:
  struct TEvent {
    uint32_t Tick;
    int Order;  // 0 set-up, 1 note-off, 2 note-on
    uint8_t Status, Data1, Data2;
  };

  void Add(uint32_t tick, uint8_t status, uint8_t data1, uint8_t data2) {
    const int order = status == 0x80 ? 1 : status == 0x90 ? 2 : 0;
    Events_.push_back({tick, order, status, data1, data2});
  }

  uint8_t Channel_;
  std::vector<TEvent> Events_;
};

// "C#5" → 73: a letter, an optional sharp or flat, an octave (middle C is C4 = 60).
int KeyOf(const std::string& name) {
  constexpr std::array<int, 7> kSteps = {9, 11, 0, 2, 4, 5, 7};  // A … G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
    throw std::invalid_argument("bad note name " + name);
  int key = kSteps[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#') ++key, ++at;
  if (name[at] == 'b') --key, ++at;
  return key + 12 * (std::stoi(name.substr(at)) + 1);
}

// The words of a line of music; bar lines "|" are only for the reader.
std::vector<std::string> WordsOf(std::string text) {
  std::replace(text.begin(), text.end(), '|', ' ');
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// A melody as "KEY/EIGHTHS" words; "r" rests.
void AddMelody(TPart& part, uint32_t start, const std::string& melody, int velocity) {
  uint32_t tick = start;
  for (const std::string& token : WordsOf(melody)) {
    const size_t slash = token.find('/');
    if (slash == std::string::npos) throw std::invalid_argument("bad melody token " + token);
    const uint32_t length = kEighth * static_cast<uint32_t>(std::stoi(token.substr(slash + 1)));
    const std::string name = token.substr(0, slash);
    if (name != "r") part.Note(tick, length - 12, KeyOf(name), velocity);
    tick += length;
  }
}

// A chord name ("C", "Am", "F#m") as its root key in octave 3 and whether it is minor.
struct TChord {
  int Root;
  bool Minor;
  int Third() const { return Root + (Minor ? 3 : 4); }
  int Fifth() const { return Root + 7; }
};

std::vector<TChord> ChordsOf(const std::string& names) {
  std::vector<TChord> chords;
  for (const std::string& token : WordsOf(names)) {
    const bool minor = token.back() == 'm';
    chords.push_back({KeyOf((minor ? token.substr(0, token.size() - 1) : token) + "3"), minor});
  }
  return chords;
}

// The conductor track: the tempo and the loop marker at the start of bar 2.
std::vector<uint8_t> ConductorTrack(int beatsPerMinute) {
  TMidiTrackWriter track;
  track.Tempo(0, static_cast<uint32_t>(60000000 / beatsPerMinute));
  track.Channel(kBar, 0xB0, kLoopController, 0);
  return track.Finish();
}

}  // namespace

std::vector<uint8_t> ComposeTitleMusic() {
  const std::vector<TChord> chords = ChordsOf("F | C Am F G Em Am F G");
  TPart flute(0, 73, 100, 64), harp(1, 46, 84, 44), strings(2, 48, 72, 84), bass(3, 43, 92, 64);
  AddMelody(flute, kBar,
            "E5/2 G5/2 C6/3 B5/1 | A5/4 E5/2 C5/2 | F5/2 A5/2 C6/2 A5/2 | B5/3 A5/1 G5/4 |"
            "G5/2 E5/2 B4/2 E5/2 | A5/3 G5/1 E5/2 C5/2 | D5/2 F5/2 A5/2 C6/2 | D6/2 B5/2 G5/4",
            88);
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const TChord& chord = chords[bar];
    const uint32_t start = static_cast<uint32_t>(bar) * kBar;
    const std::array<int, 8> arpeggio = {chord.Root,         chord.Fifth(),      chord.Root + 12,
                                         chord.Third() + 12, chord.Fifth() + 12, chord.Third() + 12,
                                         chord.Root + 12,    chord.Fifth()};
    for (int step = 0; step < 8; ++step)
      harp.Note(start + step * kEighth, step == 7 ? kEighth : 2 * kEighth, arpeggio[step],
                step == 0 ? 78 : 62);
    for (const int key : {chord.Root + 12, chord.Third() + 12, chord.Fifth() + 12})
      strings.Note(start, kBar, key, 52);
    bass.Note(start, kBar, chord.Root - 12, 84);
  }
  return WriteMidiFile(kDivision, {ConductorTrack(72), flute.Finish(), harp.Finish(),
                                   strings.Finish(), bass.Finish()});
}

std::vector<uint8_t> ComposeFieldMusic() {
  const std::vector<TChord> chords = ChordsOf("G | G D Em C | G D C D | Em C G D | C D G G");
  TPart ocarina(0, 79, 100, 64), guitar(1, 24, 88, 40), bass(2, 32, 96, 64),
      drums(kDrums, 0, 70, 72);
  AddMelody(ocarina, kBar,
            "B4/2 D5/2 G5/3 F#5/1 | A5/4 F#5/2 D5/2 | E5/2 G5/2 B5/2 A5/2 | G5/6 E5/2 |"
            "D5/2 G5/2 B5/2 G5/2 | A5/3 B5/1 A5/2 F#5/2 | E5/2 G5/2 C6/2 B5/2 | A5/6 r/2 |"
            "B5/2 A5/2 G5/2 E5/2 | G5/3 E5/1 C5/4 | D5/2 G5/2 B5/2 D6/2 | C6/3 B5/1 A5/4 |"
            "G5/2 E5/2 C6/2 E5/2 | F#5/2 A5/2 D6/2 C6/2 | B5/4 A5/2 G5/2 | G5/6 r/2",
            92);
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const TChord& chord = chords[bar];
    const uint32_t start = static_cast<uint32_t>(bar) * kBar;
    // A strum on every beat, its strings a few ticks apart, the first beat the strongest.
    for (uint32_t beat = 0; beat < 4; ++beat) {
      const std::array<int, 4> strings = {chord.Root, chord.Fifth(), chord.Root + 12,
                                          chord.Third() + 12};
      for (uint32_t n = 0; n < strings.size(); ++n)
        guitar.Note(start + beat * kDivision + 12 * n, kDivision - 24 - 12 * n, strings[n],
                    beat == 0 ? 80 : 62);
    }
    // The bass holds to the bar line, so the song ends exactly where the loop joins.
    bass.Note(start, 2 * kDivision, chord.Root - 12, 96);
    bass.Note(start + 2 * kDivision, kDivision, chord.Fifth() - 12, 84);
    bass.Note(start + 3 * kDivision, kDivision, chord.Root, 80);
    for (uint32_t eighth = 0; eighth < 8; ++eighth)
      drums.Note(start + eighth * kEighth, kEighth / 2, 42, eighth % 2 ? 36 : 56);
    if (bar == 0) continue;  // the introduction keeps time on the hi-hat alone
    for (const uint32_t beat : {0u, 2u}) drums.Note(start + beat * kDivision, kEighth, 36, 76);
    for (const uint32_t beat : {1u, 3u}) drums.Note(start + beat * kDivision, kEighth, 37, 60);
  }
  return WriteMidiFile(kDivision, {ConductorTrack(112), ocarina.Finish(), guitar.Finish(),
                                   bass.Finish(), drums.Finish()});
}

std::vector<uint8_t> ComposeHouseMusic() {
  const std::vector<TChord> chords = ChordsOf("C | C Am Dm G | C Am F G");
  TPart musicBox(0, 10, 96, 64), piano(1, 0, 80, 52), strings(2, 48, 56, 80), bass(3, 32, 88, 64);
  AddMelody(musicBox, kBar,
            "E5/2 G5/2 C6/4 | A5/2 C6/2 E6/4 | F5/2 A5/2 D6/2 C6/2 | B5/4 G5/4 |"
            "E5/2 G5/2 C6/2 E6/2 | C6/2 A5/2 E5/4 | F5/2 A5/2 C6/2 A5/2 | G5/6 r/2",
            84);
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const TChord& chord = chords[bar];
    const uint32_t start = static_cast<uint32_t>(bar) * kBar;
    // The root on the first beat, the upper notes answering on the other three.
    piano.Note(start, kDivision - 24, chord.Root, 72);
    for (uint32_t beat = 1; beat < 4; ++beat)
      for (const int key : {chord.Third() + 12, chord.Fifth() + 12})
        piano.Note(start + beat * kDivision, kDivision - 48, key, 54);
    bass.Note(start, 2 * kDivision, chord.Root - 12, 80);
    bass.Note(start + 2 * kDivision, 2 * kDivision, chord.Fifth() - 12, 70);
    if (bar == 0) continue;  // the introduction is the piano and the bass alone
    for (const int key : {chord.Root + 12, chord.Fifth() + 12}) strings.Note(start, kBar, key, 44);
  }
  return WriteMidiFile(kDivision, {ConductorTrack(84), musicBox.Finish(), piano.Finish(),
                                   strings.Finish(), bass.Finish()});
}

}  // namespace zenval
