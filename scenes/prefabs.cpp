/*
 * Builds the objects that more than one scene needs and returns each root, so the caller can hang
 * further objects on it. The fader and the sound service follow one pattern: create a root, add
 * its manager component, create children beneath the root, then store handles or pointers to those
 * children in the manager's fields. Nothing here fades or plays by itself; the managers act later
 * through those fields.
 */
#include "scenes/prefabs.h"

#include "engine/audio/audio_source.h"
#include "engine/base/assets.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "level/audio_manager.h"
#include "level/fade_manager.h"

namespace prefabs {

namespace {

// Canvases made by addCanvas must use a lower sortOrder than this, or the fade would no longer
// cover them.
constexpr int kFaderSortOrder = 32767;

// One name serves both the child object and the clip made for it, so renaming a source also
// changes the clip that is requested.
engine::Handle<engine::AudioSource> addSource(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                              float clipLength, bool loop, float volume = 1.0f) {
    auto& source = scene.createObject(name, &parent).addComponent<engine::AudioSource>();
    source.clip = engine::makeClip(name, clipLength);
    source.loop = loop;
    source.setVolume(volume);
    return source;
}

}  // namespace

engine::GameObject& addCanvas(engine::Scene& scene, std::string name, int sortOrder) {
    engine::GameObject& object = scene.createObject(std::move(name));
    object.addComponent<engine::Canvas>().sortOrder = sortOrder;
    return object;
}

engine::GameObject& addFader(engine::Scene& scene) {
    engine::GameObject& root = scene.createObject("FadeManager");
    root.addComponent<engine::Canvas>().sortOrder = kFaderSortOrder;
    engine::GameObject& overlay = scene.createObject("FadeNoir", &root);
    auto& image = overlay.addComponent<engine::Image>();
    // The overlay starts black with zero alpha and inactive, so a newly built scene isn't covered.
    image.setColor({0.0f, 0.0f, 0.0f, 0.0f});
    image.catchesPointer = false;
    overlay.setActive(false);
    root.addComponent<FadeManager>().FadeNoir = &overlay;
    return root;
}

engine::GameObject& addSoundService(engine::Scene& scene) {
    engine::GameObject& root = scene.createObject("AudioManager");
    auto& audio = root.addComponent<AudioManager>();
    // Both music loops and Ambience_Cave start at volume 0, while Menu_Cave keeps the default of 1
    // and plays on awake.
    audio.MusicInGame = addSource(scene, root, "MusicInGame", 180.0f, true, 0.0f);
    audio.MusicMenu = addSource(scene, root, "MusicMenu", 120.0f, true, 0.0f);
    audio.Menu_Cave = addSource(scene, root, "Menu_Cave", 60.0f, true);
    audio.Menu_Cave->playOnAwake = true;
    audio.Ambience_Cave = addSource(scene, root, "Ambience_Cave", 60.0f, true, 0.0f);
    audio.Click_Select = addSource(scene, root, "Click_Select", 0.2f, false);
    audio.Click_Confirm = addSource(scene, root, "Click_Confirm", 0.3f, false);
    audio.Click_BackCancel = addSource(scene, root, "Click_BackCancel", 0.2f, false);
    audio.PopupShow = addSource(scene, root, "PopupShow", 0.4f, false);
    audio.Click_Error = addSource(scene, root, "Click_Error", 0.3f, false);
    audio.PlayerFall = addSource(scene, root, "PlayerFall", 1.5f, false);
    // The mixer comes from the current engine's assets, so an engine must exist before this is
    // called.
    engine::AudioMixer& mixer = engine::Engine::current().assets().mixer("Master");
    audio.AudioMixerSnapshot_LowReverb = mixer.snapshot("LowReverb");
    audio.AudioMixerSnapshot_HighReverb = mixer.snapshot("HighReverb");
    // Outdoors a short, faint tail; inside the lighthouse's stone tower a long, strong one.
    audio.AudioMixerSnapshot_LowReverb->reverb = {0.2f, 0.5f, 0.12f};
    audio.AudioMixerSnapshot_HighReverb->reverb = {0.85f, 0.35f, 0.3f};
    return root;
}

}  // namespace prefabs
