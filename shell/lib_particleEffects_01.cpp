/*
 * Describes the particle types as plain data and attaches them to emitters by name. Initialize has
 * to come first: it stores the particle system, loads the fog pictures into a layer and hands the
 * types to the system. AttachFog and AttachSnow then work on that system, and return without
 * effect before Initialize and after Release. The names set in the type functions must stay equal
 * to the strings used in the attach calls.
 */
#include "shell/lib_particleEffects_01.h"

#include "shell/main.h"

namespace qv {

namespace {

constexpr const char* kImagesPath = "images/particles/";

// Fog pictures by fog value; 1 and 8 share the white one.
constexpr std::array<const char*, 9> kFogPictures = {
    "",
    "smoke_whispery_bright.png",
    "smoke_whispery_bright_red.png",
    "smoke_whispery_bright_orange.png",
    "smoke_whispery_bright_yellow.png",
    "smoke_whispery_bright_green.png",
    "smoke_whispery_bright_blue.png",
    "smoke_whispery_bright_purple.png",
    "smoke_whispery_bright.png",
};

constexpr double kAttachMs = 10000;
constexpr double kFogPerSecond = 2;
constexpr double kSnowPerSecond = 2;
constexpr double kSmokePerSecond = 3;
constexpr double kPreloadSize = 64;

ParticleType fogType(const std::string& path) {
    ParticleType t;
    t.name = "Fog";
    t.picture = path + kFogPictures[1];
    t.width = t.height = 128;
    t.startSpeed = 20;
    t.speedVariation = 20;
    t.directionVariation = 15;
    t.startRotationVariation = 360;
    t.rotationChange = 30;
    t.followEmitterRotation = true;
    t.startAlpha = 0;
    t.fadeInSpeed = 0.5;
    t.fadeOutSpeed = -0.2;
    t.fadeOutDelayMs = 20000;
    t.startScale = 0.75;
    t.scaleVariation = 0.75;
    t.emissionShape = 1;
    t.emissionRadius = 30;
    t.lifeTimeMs = 21000;
    return t;
}

// The two snow types differ in their name and in the sign of rotationChange, 25 and -25, so that
// flakes on one emitter turn both ways.
ParticleType snowType(const std::string& path, const char* name, double rotationChange) {
    ParticleType t;
    t.name = name;
    t.picture = path + "snow.png";
    t.width = t.height = 48;
    t.startSpeed = 15;
    t.speedVariation = 50;
    t.directionVariation = 90;
    t.rotationChange = rotationChange;
    t.followEmitterRotation = false;
    t.startAlpha = 0;
    t.fadeInSpeed = 2;
    t.fadeOutSpeed = -1;
    t.fadeOutDelayMs = 4000;
    t.startScale = 0.3;
    t.scaleVariation = 1.25;
    t.scaleInSpeed = 0.15;
    t.weight = 0.01;
    t.emissionShape = 1;
    t.emissionRadius = 240;
    t.killOutsideScreen = true;
    t.lifeTimeMs = 5000;
    t.blend = Picture::Blend::Add;
    return t;
}

ParticleType smokeType(const std::string& path) {
    ParticleType t;
    t.name = "Smoke";
    t.picture = path + "smoke.png";
    t.width = t.height = 128;
    t.startRotationVariation = 360;
    t.rotationChange = 10;
    t.startAlpha = 0;
    t.fadeInSpeed = 0.2;
    t.fadeOutSpeed = -0.5;
    t.fadeOutDelayMs = 2000;
    t.startScale = 1;
    t.scaleVariation = 1.5;
    t.weight = 0.01;
    t.emissionShape = 1;
    t.emissionRadius = 100;
    t.lifeTimeMs = 4000;
    return t;
}

}  // namespace

std::string fogPicture(int fogOn) {
    // The table has 9 entries, so 8 passes and 9 gives an empty name. The lower test comes first,
    // so a negative value never reaches the conversion to an unsigned index.
    if (fogOn < 1 || fogOn >= static_cast<int>(kFogPictures.size())) return {};
    return kFogPictures[static_cast<std::size_t>(fogOn)];
}

std::array<ParticleType, 4> particleTypes(const std::string& imagesPath) {
    return {fogType(imagesPath), snowType(imagesPath, "Snow", 25), snowType(imagesPath, "Snow2", -25),
            smokeType(imagesPath)};
}

void ParticleEffects::Initialize(ParticleSystem& system, Group& pictureLayer) {
    system_ = &system;
    // Set before the loop, because the picture paths and the types below are built from it.
    Globals.particleImagesPath = kImagesPath;
    // Values 1 to 7 name the seven distinct pictures; loading them now keeps a colour change smooth.
    for (int value = 1; value <= 7; ++value) {
        Ref<Picture>& slot = fogPictures_[static_cast<std::size_t>(value - 1)];
        // Takes away the picture an earlier Initialize put in this slot before the slot gets a new
        // one.
        slot.removeAndForget();
        slot = pictureLayer.picture(Globals.particleImagesPath + fogPicture(value), kPreloadSize, kPreloadSize);
        slot->visible = false;
    }
    // The array returned by particleTypes lives until the loop ends, so its elements can be moved
    // out instead of copied.
    for (ParticleType& t : particleTypes(Globals.particleImagesPath)) system.defineType(std::move(t));
}

void ParticleEffects::Release() {
    for (Ref<Picture>& p : fogPictures_) p.removeAndForget();
    system_ = nullptr;
}

void ParticleEffects::AttachFog(std::string_view emitter) {
    if (!system_) return;
    // Without this a change from snow to fog would leave the snow types on the emitter, and a
    // repeated call would attach Fog again on top of itself.
    system_->detachAll(emitter);
    system_->attach(emitter, "Fog", kFogPerSecond, kAttachMs);
}

void ParticleEffects::AttachSnow(std::string_view emitter) {
    if (!system_) return;
    system_->detachAll(emitter);
    system_->attach(emitter, "Snow", kSnowPerSecond, kAttachMs);
    system_->attach(emitter, "Snow2", kSnowPerSecond, kAttachMs);
    system_->attach(emitter, "Smoke", kSmokePerSecond, kAttachMs);
}

}  // namespace qv
