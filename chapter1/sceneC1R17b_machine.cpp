// The time machine: eight date wheels and a switch. One design for the secret room of chapter one
// and the studies of chapters two and three; the right date ends the chapter.
#include <array>
#include <cmath>
#include <string>

#include "chapter1/dateWheels.h"
#include "chapter1/rules/timeMachine.h"
#include "engine/core/engine.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/timers.h"

namespace qv {
namespace {

namespace rules = timemachine;

// What differs between the machines.
struct Instance {
    const char* background;
    DateWheels::Date dateDefaults;
    const char* target;  // none: every date is wrong
    const char* music;   // the chapter end's track and first story card
    const char* next;
    const char* parent;  // the back exit and the resume scene
    const char* visited;
};
constexpr Instance kChapterOne{"images/closeUps/machine/machineBase.jpg", {1, 9, 7, 2, 0, 7, 2, 6}, "#18991010",
                               "chapter2", scene::StoryElement2, scene::C1R17_secretRoom, "mapC1R17_secretRoom"};
constexpr Instance kChapterTwo{"images2/closeUps/machineBase.jpg", {1, 8, 9, 9, 1, 0, 1, 0}, "#18990815",
                               "chapter3", scene::StoryElement3, scene::C2R13_study, "mapC2R13_study"};
constexpr Instance kChapterThree{"images3/closeUps/machineBase.jpg", {1, 8, 9, 9, 1, 0, 1, 0}, nullptr,
                                 nullptr, nullptr, scene::C3R13_study, "mapC3R13_study"};

constexpr const char* kWhite[] = {"images/closeUps/machine/Lights/White/1.png", "images/closeUps/machine/Lights/White/2.png",
                                  "images/closeUps/machine/Lights/White/3.png", "images/closeUps/machine/Lights/White/4.png"};
struct Lamp {
    const char* picture;
    double x, y;
};
// In the order they come on; the red one is also the wrong date's.
constexpr std::array<Lamp, 6> kLamps{{{"images/closeUps/machine/Lights/Blue/4.png", 174, 86},
                                      {"images/closeUps/machine/Lights/Red/4.png", 192, 88},
                                      {"images/closeUps/machine/Lights/Yellow/4.png", 217, 89},
                                      {"images/closeUps/machine/Lights/Green/4.png", 240, 90},
                                      {"images/closeUps/machine/Lights/Purple/4.png", 260, 90},
                                      {"images/closeUps/machine/Lights/Orange/4.png", 280, 90}}};
constexpr std::size_t kRedLamp = 1;

constexpr const char* kMist[] = {"images/closeUps/machine/SpinningMist/spinnginMist1.png",
                                 "images/closeUps/machine/SpinningMist/spinnginMist2.png",
                                 "images/closeUps/machine/SpinningMist/spinnginMist3.png"};
constexpr double kMistMs[] = {2000, 3500, 5500};
constexpr double kMistFirstAlpha = 0.7, kMistStartDelay = 100, kMistRiseDelay = 1000, kMistFallDelay = 100;
constexpr double kMistStepMs = 50;

constexpr double kWrongTickMs = 50, kRightTickMs = 20, kSparkTickMs = 50;

const std::string& sparkPicture(int frame) {
    static const auto paths = [] {
        std::array<std::string, rules::kSparkFrames> p;
        for (std::size_t i = 0; i < p.size(); ++i)
            p[i] = "images/closeUps/machine/Sparks/Machine Sparks" + std::to_string(i + 1) + ".png";
        return p;
    }();
    return paths[static_cast<std::size_t>(frame - 1)];
}

template <const Instance& kIs>
class Machine final : public Room {
public:
    Machine()
        : Room({.visited = kIs.visited, .resume = Resume::Room, .resumeRoom = kIs.parent, .fog = 0, .ghosts = 0}) {}

private:
    Sound switchSound = sound("audio/sounds/trunkOpen.wav");
    Sound switchBackSound = sound("audio/sounds/trunkClose.wav");
    Sound sparksSound = sound("audio/sounds/electric2.wav");
    Sound spookySound = sound("audio/sounds/spooky.wav");
    DateWheels wheels{kIs.dateDefaults};

    Group* view_ = nullptr;
    Ref<Rect> back;
    Ref<Picture> switchOn, switchOff;
    std::array<Ref<Picture>, 4> white;
    std::array<Ref<Picture>, 6> lamps;
    std::array<Ref<Picture>, 3> mist;
    Ref<Picture> sparks;
    rules::RunCounters wrongRun, rightRun;
    rules::Sparks sparkState;
    bool showStarted = false, chapterEnded = false;
    // The wrong-date run's pending step waits in the shared `wronglighttimer` slot.
    TimerRef lighttimer, sparkstimer, spinningmisttimer;

    void build(Group& view) override {
        view_ = &view;
        background(view, kIs.background);
        back = backSpot(view, kIs.parent);
        switchOn = picture(view, "images/closeUps/machine/switchON.png", 40, 50, centre(320, 95));
        switchOff = picture(view, "images/closeUps/machine/switchOFF.png", 40, 50, centre(320, 95), false);
        for (std::size_t i = 0; i < white.size(); ++i) white[i] = picture(view, kWhite[i], 260, 90, centre(240, 45), false);
        for (std::size_t i = 0; i < lamps.size(); ++i)
            lamps[i] = picture(view, kLamps[i].picture, 40, 60, centre(kLamps[i].x, kLamps[i].y), false);
        wheels.addSpots(view);
        onTap(view, "switch", {305, 75, 50, 50}, [this] { switchTap(); });
        wheels.functionSetDigits();
        for (std::size_t i = 0; i < mist.size(); ++i) {
            mist[i] = picture(view, kMist[i], 480, 480, centre(240, 160));
            mist[i]->alpha = 0;
        }
    }

    // Entered after a preload: the broken machine may have turned the shared wheels since.
    void onEnter() override { wheels.showKeysAsTheyStand(); }

    // One run at a time: each chain keeps its one pending timer, which exit cancels.
    void switchTap() {
        if (wronglighttimer || showStarted) return;
        wrongRun = {};
        switchOff->visible = true;
        switchOn->visible = false;
        play({&switchSound});
        functionCheckDate();
    }

    void functionCheckDate() {
        if (rules::reaches(wheels.storedDate(), kIs.target)) {
            showStarted = true;
            beginBusy({});
            functionRightDate();
        } else {
            functionWrongDate();
        }
    }

    void showWhite(int frame) {
        for (std::size_t i = 0; i < white.size(); ++i) white[i]->visible = static_cast<int>(i) + 1 == frame;
    }

    void functionWrongDate() {
        if (const int frame = rules::wrongDateWhiteFrame(wrongRun)) showWhite(frame);
        if (rules::wrongDateRedLamp(wrongRun)) lamps[kRedLamp]->visible = true;
        wrongRun.advance();
        if (!wrongRun.at(rules::kWrongDateEnd.frame, rules::kWrongDateEnd.pass)) {
            after(wronglighttimer, kWrongTickMs, [this] { functionWrongDate(); });
            return;
        }
        showWhite(0);
        lamps[kRedLamp]->visible = false;
        switchOff->visible = false;
        switchOn->visible = true;
        play({&switchBackSound});
    }

    void functionRightDate() {
        foregroundarrow("clear");
        back->hitTestable = false;
        if (const int frame = rules::rightDateWhiteFrame(rightRun)) showWhite(frame);
        if (const int lamp = rules::rightDateLamp(rightRun); lamp >= 0) lamps[static_cast<std::size_t>(lamp)]->visible = true;
        if (rightRun.at(rules::kRightDateEnd.frame, rules::kRightDateEnd.pass)) {
            functionSparks();
            return;
        }
        rightRun.advance();
        lighttimer = after(kRightTickMs, [this] { functionRightDate(); });
    }

    void functionSparks() {
        if (sparks) sparks->removeSelf();
        const rules::SparkTick tick =
            rules::sparkTick(sparkState, [](int lo, int hi) { return Game::current().engine.random().range(lo, hi); });
        if (tick.startMist) functionSpinningMist();
        sparks = picture(*view_, sparkPicture(sparkState.frame), 480, 160, centre(240, 80));
        if (tick.crackle) play({&sparksSound});
        if (tick.spooky) play({&spookySound});
        sparkstimer = after(kSparkTickMs, [this] { functionSparks(); });
    }

    void functionSpinningMist() {
        for (std::size_t k = 0; k < mist.size(); ++k)
            tween(mist[k], {.time = kMistMs[k], .delay = kMistStartDelay, .alpha = kMistFirstAlpha,
                            .onComplete = [this, k] { mistFade(k); }});
        functionMistRotation();
    }

    // functionSpinningMist1 to 3: the layer fades the other way, for as long as the scene lives
    // (exit ends the fades with the scene's other tweens). The slowest layer's first landing ends
    // the chapter.
    void mistFade(std::size_t k) {
        if (k == mist.size() - 1 && !chapterEnded) endChapter();
        const bool dark = mist[k]->alpha == 0;  // a fade lands exactly on its target
        tween(mist[k], {.time = kMistMs[k], .delay = dark ? kMistRiseDelay : kMistFallDelay, .alpha = dark ? 1.0 : 0.0,
                        .onComplete = [this, k] { mistFade(k); }});
    }

    void functionMistRotation() {
        for (std::size_t k = 0; k < mist.size(); ++k)
            mist[k]->rotation = std::fmod(mist[k]->rotation + static_cast<double>(k + 1), 360.0);
        spinningmisttimer = after(kMistStepMs, [this] { functionMistRotation(); });
    }

    void endChapter() {
        chapterEnded = true;
        if (!kIs.next) return;
        // The next chapter's music only with its story card: a card not built yet refuses the
        // change (a console line) and the show goes on here.
        if (Game::current().engine.scenes().change(kIs.next, Effect::CrossFade, 3 * Globals.transitionSpeed))
            musicTransition(kIs.music);
    }
};

}  // namespace
QUORVANE_SCENE(scene::C1R17b_machine, Machine<kChapterOne>);
QUORVANE_SCENE(scene::C2R13b_machine, Machine<kChapterTwo>);
QUORVANE_SCENE(scene::C3R13b_machine, Machine<kChapterThree>);
}  // namespace qv
