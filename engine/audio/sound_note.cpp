/*
 * Binds the names used in clip data to the waveforms and to the fields of a note.
 */
#include "engine/audio/sound_note.h"

#include "engine/data/declaration.h"

namespace Engine {
namespace {

// The strings are part of the data format: a clip says "Saw", so renaming a string here breaks the
// clips that use it.
const EnumDeclaration<Waveform> waveDeclaration("Waveform", {{"Sine", Waveform::Sine},
                                                             {"Square", Waveform::Square},
                                                             {"Triangle", Waveform::Triangle},
                                                             {"Saw", Waveform::Saw},
                                                             {"Noise", Waveform::Noise}});

// The fields are bound directly, with no setter to check ranges; SoundSynth leaves out the notes
// it cannot play when it measures or renders them.
const Declaration<SoundNote> noteDeclaration = Declaration<SoundNote>("SoundNote")
                                                   .Field("wave", &SoundNote::wave)
                                                   .Field("from", &SoundNote::from)
                                                   .Field("to", &SoundNote::to)
                                                   .Field("start", &SoundNote::start)
                                                   .Field("length", &SoundNote::length)
                                                   .Field("volume", &SoundNote::volume)
                                                   .Field("decay", &SoundNote::decay);

}  // namespace
}  // namespace Engine
