#pragma once
// What the game asks of the audio: play a sound, play a music loop, mute a bus, pause it all.
// The game posts what happened and never learns whether a device exists: without one every
// call still works and nothing is heard. Recipes are content assets, which outlive the audio's
// use of them (the content loader owns them for the whole run).

namespace Engine::Audio {

class MusicRecipe;
class SoundRecipe;

class IAudio {
public:
    virtual ~IAudio() = default;

    // Renders the recipe now, so that its first Play costs nothing; Play renders what it must.
    virtual void Prepare(const SoundRecipe& sound) = 0;
    virtual void Prepare(const MusicRecipe& music) = 0;

    // One shot on the effects bus; `pitch` scales the playback rate (2 is an octave up).
    virtual void Play(const SoundRecipe& sound, float pitch = 1.0f) = 0;
    // Crossfades to this loop on the music bus; nullptr fades the music out.
    virtual void PlayMusic(const MusicRecipe* music) = 0;

    virtual void SetEffectsMuted(bool muted) = 0;
    virtual void SetMusicMuted(bool muted) = 0;
    // While paused nothing sounds and new sounds are dropped; resuming goes on where it stopped.
    virtual void SetPaused(bool paused) = 0;

    // Moves crossfades on by real (unscaled) seconds; called once a frame.
    virtual void Advance(float seconds) = 0;
};

}  // namespace Engine::Audio
