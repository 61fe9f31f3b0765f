// The room kit on small test rooms: exits and their arrows, object taps, item locks, pickups,
// clue pages, achievement spots, busy mode, the load step, preloading, leaving mid-timer, and
// what a kill or a strange save value leaves behind.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/record.h"
#include "engine/core/sqlite.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/main.h"
#include "shell/room.h"
#include "shell/textWindow.h"
#include "shell_fixture.h"

namespace {

using qv::Group;
using qv::Room;
using qv::SavedKey;
using qv::TouchPhase;
using qv::Value;

constexpr const char* kRoom = "kitRoom";
constexpr const char* kNext = "kitNext";
constexpr const char* kOther = "kitOther";
constexpr const char* kCloseUp = "kitCloseUp";
constexpr const char* kNook = "kitNook";
constexpr const char* kPreloader = "kitPreloader";
constexpr const char* kPreloaded = "kitPreloaded";

constexpr const char* kLockSound = "audio/sounds/Old_Door_Open_1.wav";
constexpr const char* kRefusalSound = "audio/sounds/lockedDoor.wav";
constexpr const char* kClue = "clue 7";

class KitRoom;

// What a test room is: its load-step facts and its build.
struct Plan {
    qv::RoomSetup setup;
    std::function<void(KitRoom&, Group&)> build;
    std::function<void(KitRoom&)> entered;
};

// One class for every test room; its members are the key table all of them share.
class KitRoom final : public Room {
public:
    explicit KitRoom(Plan plan) : Room(plan.setup), plan_(std::move(plan)) {}

    using Room::achievementSpot;
    using Room::after;
    using Room::background;
    using Room::backSpot;
    using Room::beginBusy;
    using Room::clueOnce;
    using Room::every;
    using Room::itemLock;
    using Room::onFrame;
    using Room::onTap;
    using Room::onTapOrPass;
    using Room::picture;
    using Room::pickup;
    using Room::spot;
    using Room::tapExit;
    using Room::touchExit;
    using Room::tween;

    qv::Sound lockSound = sound(kLockSound);
    qv::Sound refusal = sound(kRefusalSound);
    SavedKey doorTarget{"T_doorTarget", 0};
    SavedKey trunkOpen{"T_trunkOpen", 0};
    SavedKey boxOpen{"T_boxOpen", 0};
    SavedKey shadeHere{"T_shadeHere", 1};
    SavedKey bulbHere{"T_bulbHere", 0};
    SavedKey pageGiven{"T_pageGiven", 0};
    SavedKey late{"T_late"};  // written only by callbacks that must not outlive the scene
    qv::Ref<qv::Picture> shade;

private:
    void build(Group& view) override {
        if (plan_.build) plan_.build(*this, view);
    }
    void onEnter() override {
        if (plan_.entered) plan_.entered(*this);
    }
    Plan plan_;
};

// An action's save key and its rows as they stand on disk: what a kill at that moment leaves.
struct OnDisk {
    Value key;
    int rows = 0;
};

class Kit : public qv::test::ShellTest {
protected:
    void beforeStart() override {
        for (auto& [name, plan] : plans())
            runtime->engine().registry().add(name, [plan] { return std::make_unique<KitRoom>(plan); });
    }

    std::map<std::string, Plan> plans() {
        std::map<std::string, Plan> p;
        p[kRoom] = {{.visited = "mapT1_kitRoom", .fog = 1}, [this](KitRoom& r, Group& v) { buildRoom(r, v); }, {}};
        p[kNext] = {{.visited = "mapT2_kitNext"}, {}, {}};
        p[kOther] = {{.visited = "mapT3_kitOther"}, {}, {}};
        p[kNook] = {{.visited = "mapT4_kitNook", .resume = qv::Resume::Room, .resumeRoom = kRoom, .ghosts = 1}, {}, {}};
        p[kCloseUp] = {{.resume = qv::Resume::Nothing}, [this](KitRoom& r, Group& v) { buildCloseUp(r, v); }, {}};
        p[kPreloader] = {{.visited = "mapT5_kitPreloader"},
                         [](KitRoom& r, Group& v) {
                             r.touchExit(v, "way back", {200, 260, 120, 60}, qv::arrow::down, {kRoom, qv::Indoors});
                         },
                         [](KitRoom&) { qv::Game::current().engine.scenes().preload(kPreloaded); }};
        p[kPreloaded] = {{.visited = "mapT6_kitPreloaded"},
                         [](KitRoom& r, Group& v) {
                             r.touchExit(v, "right edge", {430, 120, 50, 80}, qv::arrow::right, {kRoom, qv::Outdoors});
                         },
                         {}};
        return p;
    }

    // Bottom to top, as a scene's hotspot table stacks them.
    void buildRoom(KitRoom& r, Group& v) {
        r.background(v, "images/rooms/kitRoom.jpg");
        r.shade = r.picture(v, "images/rooms/kitShade.png", 60, 60, qv::topLeft(360, 0), r.shadeHere.is(1));
        auto floor = r.spot(v, "floor", {0, 0, 480, 320});
        floor->onTouch = [this](const qv::Touch& t) {
            floorSaw.push_back(phaseName(t.phase));
            return true;
        };
        r.achievementSpot("hay", {420, 0, 60, 60}, "zorvek_hay");  // the kit lifts it on top
        r.onTap(v, "under hay", {420, 0, 60, 60}, [this] { ++taps["under hay"]; });
        r.tapExit(v, "door", {0, 0, 80, 80}, [&r] {
            return r.doorTarget.state(0, 1, 0) == 1 ? qv::Exit{kOther, qv::Outdoors} : qv::Exit{kNext, qv::Indoors};
        });
        r.tapExit(v, "hatch", {200, 100, 80, 80}, {"kitNotBuiltYet", qv::Outdoors});
        r.onTap(v, "below", {100, 0, 80, 80}, [this] { ++taps["below"]; });
        r.onTapOrPass(v, "object", {100, 0, 80, 80}, [this](const qv::Tap&) {
            ++taps["object"];
            return objectHandles;
        });
        r.itemLock(v, "trunk", {200, 0, 80, 80},
                   {.key = &r.trunkOpen,
                    .item = "rope",
                    .sounds = {&r.lockSound},
                    .showOpen = [this] { ++taps["trunk shown open"]; },
                    .opened = {"The trunk opens.", 1},
                    .emptyHand = {"The trunk is locked.", 2},
                    .refusal = &r.refusal,
                    .walkWhenOpen = {kNext, qv::Outdoors}});
        r.itemLock(v, "box", {280, 0, 80, 80},
                   {.key = &r.boxOpen, .item = "nail", .emptyHand = {"The box is shut.", 1},
                    .whenOpen = [this] { ++taps["open box"]; }});
        r.pickup(v, "shade", {360, 0, 60, 60},
                 {.key = &r.shadeHere, .item = "lamp shade", .showTaken = [&r] { r.shade->visible = false; },
                  .line = {"You pick up a lamp shade."}},
                 [this] { ++taps["shade taken"]; });
        r.pickup(v, "bulb", {0, 200, 60, 60}, {.key = &r.bulbHere, .item = "light bulb", .line = {"A bulb."}});
        r.onTap(v, "page", {0, 100, 80, 80}, [&r] { r.clueOnce(r.pageGiven, kClue); });
        r.onTap(v, "clock", {100, 100, 80, 80}, [this, &r] {
            r.after(1000, [this, &r] {
                ++taps["late callback"];
                r.late = 1;
            });
            r.tween(r.shade, {.time = 1000, .alpha = 0, .onComplete = [this, &r] {
                                  ++taps["late callback"];
                                  r.late = 2;
                              }});
            r.every(1000, [this, &r] {
                ++taps["late callback"];
                r.late = 3;
            });
            r.onFrame([this, &r, frames = 0]() mutable {
                if (++frames < 60) return;  // a second of frames
                ++taps["late callback"];
                r.late = 4;
            });
        });
        r.touchExit(v, "way back", {200, 260, 120, 60}, qv::arrow::down, {kNext, qv::Indoors},
                    [this](const qv::Touch& t) {
                        insteadSaw.push_back(phaseName(t.phase));
                        return insteadTakes;
                    });
        r.onTap(v, "mat", {240, 270, 40, 40}, [this] { ++taps["mat"]; });  // a tap spot over the way back
        r.touchExit(v, "right edge", {430, 120, 50, 80}, qv::arrow::right, {kOther, qv::Outdoors});
    }

    void buildCloseUp(KitRoom& r, Group& v) {
        r.background(v, "images/closeUps/kitCloseUp.jpg");
        r.onTap(v, "lid", {0, 200, 120, 120}, [this] { ++taps["lid"]; });
        r.backSpot(v, kRoom);
        r.onTap(v, "hole", {200, 100, 80, 80}, [&r] { r.beginBusy({"The door unlocks.", 1}, 3000, kOther); });
    }

    static const char* phaseName(TouchPhase p) {
        switch (p) {
            case TouchPhase::Began: return "began";
            case TouchPhase::Moved: return "moved";
            case TouchPhase::Ended: return "ended";
            case TouchPhase::Cancelled: return "cancelled";
        }
        return "?";
    }

    void goTo(const char* scene) {
        act([&] { engine().scenes().change(scene); });
        step(0);
    }
    // A finger event, dispatched at once.
    template <class Event>
    void finger(Event event, double x, double y) {
        (engine().input().*event)(x, y, 1);
        step(0);
    }
    void press(double x, double y) { finger(&qv::Input::press, x, y); }
    void move(double x, double y) { finger(&qv::Input::move, x, y); }
    void release(double x, double y) { finger(&qv::Input::release, x, y); }
    void cancel(double x, double y) { finger(&qv::Input::cancel, x, y); }
    void tap(double x, double y) { finger(&qv::Input::tap, x, y); }
    void tapSpot(const std::string& name) {
        const auto s = engine().input().liveTapSpot(name);
        ASSERT_TRUE(s) << name;
        tap(s->centre.x, s->centre.y);
    }
    // The usual cross-fade and a little more.
    void settle() { step(600); }
    const std::string& current() { return engine().scenes().current(); }

    qv::ForegroundState& fg() { return game->foreground; }
    qv::BagState& bag() { return game->bag; }
    bool arrowShown(int style, int direction) { return fg().arrows[style][direction]->visible; }
    bool litShown(int style, int direction) { return fg().highlighted[style][direction]->visible; }
    int arrowsShown() {
        int n = 0;
        for (auto* set : {&fg().arrows, &fg().highlighted})
            for (auto& style : *set)
                for (auto& a : style) n += a->visible;
        return n;
    }
    bool sounded(const std::vector<std::string>& plays, const std::string& path) {
        return std::find(plays.begin(), plays.end(), path) != plays.end();
    }
    bool walkingSound(const std::vector<std::string>& plays) {
        for (int code = 1; code <= 6; ++code)
            if (sounded(plays, qv::transitionSoundFile(code))) return true;
        return false;
    }
    std::string line() { return game->infoText(); }
    bool lineColour(int code) {
        const qv::Color want = qv::infoTextColor(code), is = game->infoLine.main->color;
        return want.r == is.r && want.g == is.g && want.b == is.b;
    }
    bool refusalShown() {
        for (int n = 1; n <= 10; ++n)
            if (line() == qv::refusalText(n)) return true;
        return false;
    }

    // Select an item as a player would: open the backpack, page, tap its slot.
    void hold(const std::string& item) {
        act([&] { qv::pickupItem(item); });
        for (int i = 0; i < 40; ++i) {
            const qv::UseStep s = game->nextUseStep(item);
            if (s.kind == qv::UseStep::Kind::Wait) {
                step(1000.0 / 60);
            } else if (s.kind == qv::UseStep::Kind::Tap) {
                tap(s.x, s.y);
            } else {
                break;
            }
        }
        ASSERT_EQ(qv::inHand, item);
    }

    // The save key and the rows of a name as a restart would read them now.
    Value keyOnDisk(const std::string& key) { return qv::Record(dir.path / qv::kSaveFileName).get(key); }
    int rowsOnDisk(const char* table, const char* column, const std::string& name) {
        qv::Database d;
        if (!d.open(dir.path / qv::kDatabaseFileName)) return -1;
        const std::string sql = std::string("SELECT COUNT(*) AS n FROM ") + table + " WHERE " + column + " = ?;";
        const auto rows = d.rows(sql, {Value(name)});
        return rows.empty() ? -1 : static_cast<int>(rows.front().at("n").whole().value_or(-1));
    }
    void setKey(const char* key, Value v) {
        act([&] {
            qv::myData.set(key, std::move(v));
            qv::myData.save();
        });
    }

    std::map<std::string, int> taps;
    std::vector<std::string> floorSaw, insteadSaw;
    bool objectHandles = true, insteadTakes = false;
};

// --- touch exits ---------------------------------------------------------------------------

constexpr int kSmooth = 0, kSharp = 1, kDown = 0, kRight = 2;

TEST_F(Kit, TouchExitHighlightsOnBeganAndWalksWhereTheTouchEnds) {
    for (const TouchPhase end : {TouchPhase::Ended, TouchPhase::Cancelled}) {
        SCOPED_TRACE(phaseName(end));
        goTo(kRoom);
        EXPECT_TRUE(arrowShown(kSmooth, kDown));
        EXPECT_TRUE(arrowShown(kSmooth, kRight));
        press(210, 300);
        EXPECT_TRUE(litShown(kSmooth, kDown));
        EXPECT_FALSE(arrowShown(kSmooth, kDown));
        audio().takePlayed();
        if (end == TouchPhase::Ended) {
            release(215, 305);
        } else {
            cancel(215, 305);
        }
        EXPECT_TRUE(sounded(audio().takePlayed(), qv::transitionSoundFile(qv::Indoors)));
        EXPECT_TRUE(fg().touchMarker->visible);
        EXPECT_EQ(fg().touchMarker->x, 215);
        EXPECT_EQ(fg().touchMarker->y, 305);
        EXPECT_EQ(current(), kNext);
        step(490);
        EXPECT_TRUE(engine().scenes().changing());  // a cross-fade of 500 ms
        step(20);
        EXPECT_FALSE(engine().scenes().changing());
        EXPECT_FALSE(engine().scenes().isLoaded(kRoom));
        EXPECT_FALSE(fg().touchMarker->visible);
        EXPECT_TRUE(floorSaw.empty());
    }
}

struct TouchPath {
    const char* what;
    double x1, y1, x2, y2;
    bool walks;
    std::vector<std::string> floorSees;  // phases that reached what lies beneath
};
void PrintTo(const TouchPath& c, std::ostream* os) { *os << c.what; }

class TouchExitPaths : public Kit, public ::testing::WithParamInterface<TouchPath> {};

TEST_P(TouchExitPaths, OnlyWhereTheTouchEndsCounts) {
    const TouchPath& c = GetParam();
    goTo(kRoom);
    press(c.x1, c.y1);
    move(c.x2, c.y2);
    release(c.x2, c.y2);
    EXPECT_EQ(current(), c.walks ? kNext : kRoom);
    EXPECT_EQ(floorSaw, c.floorSees);
    if (!c.walks) {
        settle();
        EXPECT_TRUE(litShown(kSmooth, kDown));  // no focus: nobody puts the plain arrow back
        EXPECT_FALSE(fg().touchMarker->visible);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kit, TouchExitPaths,
    ::testing::Values(TouchPath{"on the exit throughout", 210, 300, 310, 315, true, {}},
                      TouchPath{"begun on it, ended off it", 210, 300, 100, 200, false, {"moved", "ended"}},
                      TouchPath{"begun off it, ended on it", 100, 200, 210, 300, true, {"began"}}),
    [](const ::testing::TestParamInfo<TouchPath>& p) {
        std::string n = p.param.what;
        std::replace_if(n.begin(), n.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return n;
    });

TEST_F(Kit, InsteadIsAskedFirstAtEveryPhase) {
    for (const bool takes : {true, false}) {
        SCOPED_TRACE(takes);
        insteadTakes = takes;
        insteadSaw.clear();
        goTo(kRoom);
        press(210, 300);
        EXPECT_EQ(litShown(kSmooth, kDown), !takes);
        move(215, 300);
        release(215, 300);
        EXPECT_EQ(insteadSaw, (std::vector<std::string>{"began", "moved", "ended"}));
        EXPECT_EQ(current(), takes ? kRoom : kNext);
        EXPECT_TRUE(floorSaw.empty());
        settle();
    }
}

TEST_F(Kit, BackHotspotOfACloseUpLeavesSilently) {
    goTo(kRoom);
    goTo(kCloseUp);
    EXPECT_TRUE(arrowShown(kSharp, kDown));
    EXPECT_EQ(fg().arrows[kSharp][kDown]->x, 55);
    EXPECT_EQ(fg().arrows[kSharp][kDown]->y, 260);
    press(100, 230);
    EXPECT_TRUE(litShown(kSharp, kDown));
    audio().takePlayed();
    release(100, 230);
    EXPECT_FALSE(walkingSound(audio().takePlayed()));
    EXPECT_TRUE(fg().touchMarker->visible);
    EXPECT_EQ(current(), kRoom);
}

// --- tap exits and objects -------------------------------------------------------------------

struct TapExitCase {
    Value key;
    const char* to;
    int sound;
};
void PrintTo(const TapExitCase& c, std::ostream* os) { *os << c.key.literal(); }

class TapExits : public Kit, public ::testing::WithParamInterface<TapExitCase> {};

TEST_P(TapExits, PlayTheirSoundShowTheMarkerAndGoWhereTheKeySays) {
    setKey("T_doorTarget", GetParam().key);
    goTo(kRoom);
    audio().takePlayed();
    tap(30, 40);
    EXPECT_TRUE(sounded(audio().takePlayed(), qv::transitionSoundFile(GetParam().sound)));
    EXPECT_TRUE(fg().touchMarker->visible);
    EXPECT_EQ(fg().touchMarker->x, 30);
    EXPECT_EQ(current(), GetParam().to);
    EXPECT_TRUE(engine().scenes().changing());
}

INSTANTIATE_TEST_SUITE_P(Kit, TapExits,
                         ::testing::Values(TapExitCase{0, kNext, qv::Indoors}, TapExitCase{1, kOther, qv::Outdoors},
                                           TapExitCase{"1", kNext, qv::Indoors}, TapExitCase{9, kNext, qv::Indoors}));

TEST_F(Kit, AnExitToASceneNotBuiltYetSaysSoAndLeavesNoMarker) {
    goTo(kRoom);
    tapSpot("hatch");
    EXPECT_TRUE(saidOnConsole("no scene named \"kitNotBuiltYet\""));
    EXPECT_FALSE(fg().touchMarker->visible);
    EXPECT_EQ(current(), kRoom);
}

TEST_F(Kit, ObjectTapIsHandledOrPassedOnToTheSpotBelow) {
    for (const bool handles : {true, false}) {
        SCOPED_TRACE(handles);
        objectHandles = handles;
        taps.clear();
        goTo(kRoom);
        tap(140, 40);
        EXPECT_EQ(taps["object"], 1);
        EXPECT_EQ(taps["below"], handles ? 0 : 1);
        goTo(kNext);
    }
}

// --- item locks --------------------------------------------------------------------------------

TEST_F(Kit, RightItemOpensTheLockSavesItAndUsesTheItemUp) {
    goTo(kRoom);
    hold("rope");
    audio().takePlayed();
    tap(240, 40);
    EXPECT_TRUE(sounded(audio().takePlayed(), kLockSound));
    EXPECT_EQ(taps["trunk shown open"], 1);
    EXPECT_EQ(keyOnDisk("T_trunkOpen").literal(), "1");
    EXPECT_EQ(rowsOnDisk("pockets", "item", "rope"), 0);
    EXPECT_EQ(qv::inHand, qv::kItemBlank);
    EXPECT_EQ(line(), "The trunk opens.");
    EXPECT_TRUE(lineColour(1));
    EXPECT_EQ(current(), kRoom);
}

TEST_F(Kit, AnotherItemIsWrongAndEmptiesTheHand) {
    goTo(kRoom);
    hold("nail");
    tap(240, 40);
    EXPECT_TRUE(refusalShown()) << line();
    EXPECT_EQ(qv::inHand, qv::kItemBlank);
    EXPECT_EQ(keyOnDisk("T_trunkOpen").literal(), "0");
    EXPECT_EQ(rowsOnDisk("pockets", "item", "nail"), 1);
}

struct EmptyHandCase {
    const char* lock;
    const char* line;
    int colour;
    bool refusalSound;
};
void PrintTo(const EmptyHandCase& c, std::ostream* os) { *os << c.lock; }

class EmptyHandOnALock : public Kit, public ::testing::WithParamInterface<EmptyHandCase> {};

TEST_P(EmptyHandOnALock, GetsItsLineInItsColour) {
    goTo(kRoom);
    audio().takePlayed();
    tapSpot(GetParam().lock);
    EXPECT_EQ(sounded(audio().takePlayed(), kRefusalSound), GetParam().refusalSound);
    EXPECT_EQ(line(), GetParam().line);
    EXPECT_TRUE(lineColour(GetParam().colour));
    EXPECT_EQ(current(), kRoom);
}

INSTANTIATE_TEST_SUITE_P(Kit, EmptyHandOnALock,
                         ::testing::Values(EmptyHandCase{"trunk", "The trunk is locked.", 2, true},
                                           EmptyHandCase{"box", "The box is shut.", 1, false}));

TEST_F(Kit, AnOpenLockTakesItsNextRoleWhateverIsInHand) {
    setKey("T_trunkOpen", 1);
    setKey("T_boxOpen", 1);
    goTo(kRoom);
    hold("nail");
    tapSpot("box");
    EXPECT_EQ(taps["open box"], 1);
    EXPECT_EQ(rowsOnDisk("pockets", "item", "nail"), 1);
    audio().takePlayed();
    tapSpot("trunk");
    EXPECT_TRUE(sounded(audio().takePlayed(), qv::transitionSoundFile(qv::Outdoors)));
    EXPECT_TRUE(fg().touchMarker->visible);
    EXPECT_EQ(current(), kNext);
}

// --- pickups and clue pages --------------------------------------------------------------------

TEST_F(Kit, PickupAddsTheItemSavesTheKeyAndSaysItsLine) {
    goTo(kRoom);
    tapSpot("shade");
    EXPECT_EQ(rowsOnDisk("pockets", "item", "lamp shade"), 1);
    EXPECT_EQ(keyOnDisk("T_shadeHere").literal(), "0");
    EXPECT_FALSE(game->foreground.touchMarker->visible);
    EXPECT_EQ(line(), "You pick up a lamp shade.");
    EXPECT_TRUE(lineColour(0));
    EXPECT_EQ(taps["shade taken"], 0);

    tapSpot("shade");  // taken: the spot's next role
    EXPECT_EQ(taps["shade taken"], 1);
    EXPECT_EQ(rowsOnDisk("pockets", "item", "lamp shade"), 1);
}

TEST_F(Kit, ATakenItemWithoutANextRoleDoesNothing) {
    goTo(kRoom);
    audio().takePlayed();
    tapSpot("bulb");
    EXPECT_EQ(rowsOnDisk("pockets", "item", "light bulb"), 0);
    EXPECT_TRUE(audio().takePlayed().empty());
    EXPECT_EQ(line(), "");
}

TEST_F(Kit, CluePageIsGivenOnceAlsoAfterComingBack) {
    goTo(kRoom);
    tapSpot("page");
    tapSpot("page");
    EXPECT_EQ(rowsOnDisk("clues", "clue", kClue), 1);
    EXPECT_EQ(keyOnDisk("T_pageGiven").literal(), "1");
    goTo(kNext);
    goTo(kRoom);
    tapSpot("page");
    EXPECT_EQ(rowsOnDisk("clues", "clue", kClue), 1);
}

// --- hidden-achievement spots ------------------------------------------------------------------

class SignedInKit : public Kit {
protected:
    void beforeStart() override {
        Kit::beforeStart();
        runtime->platform().gameService().allowSignIn(true);
    }
    void SetUp() override {
        Kit::SetUp();
        act([] { qv::logMeIntoGameCenter(); });
        ASSERT_TRUE(qv::Globals.loggedIntoGC);
    }
};

TEST_F(SignedInKit, AchievementSpotLiesOnTopAndSparklesOnceAVisit) {
    goTo(kRoom);
    tap(450, 30);
    EXPECT_EQ(taps["under hay"], 0);
    EXPECT_TRUE(fg().sparkle);
    EXPECT_EQ(line(), "You found a hidden achievement!");
    EXPECT_TRUE(lineColour(3));
    tap(450, 30);  // the spot takes no more taps this visit
    EXPECT_EQ(taps["under hay"], 1);

    goTo(kNext);
    goTo(kRoom);
    step(2000);  // the first sparkle has ended
    ASSERT_TRUE(engine().input().liveTapSpot("hay"));
    tap(450, 30);
    EXPECT_EQ(taps["under hay"], 1);
    EXPECT_FALSE(fg().sparkle);  // found already: the shell shows nothing
}

TEST_F(Kit, AchievementSpotShowsNothingWhileNotSignedIn) {
    goTo(kRoom);
    audio().takePlayed();
    tap(450, 30);
    EXPECT_FALSE(fg().sparkle);
    EXPECT_EQ(line(), "");
    EXPECT_TRUE(audio().takePlayed().empty());
    EXPECT_EQ(taps["under hay"], 0);
}

// --- busy mode ---------------------------------------------------------------------------------

TEST_F(Kit, BusyModeClearsHidesAndGoesBackWhenItsTimerEnds) {
    goTo(kRoom);
    goTo(kCloseUp);
    act([] { qv::setInfoText("A line from before."); });
    tapSpot("hole");
    EXPECT_EQ(arrowsShown(), 0);
    EXPECT_EQ(line(), "The door unlocks.");
    EXPECT_FALSE(bag().groupBackpack->visible);
    EXPECT_FALSE(bag().groupBackpack->hitTestable);
    EXPECT_FALSE(fg().homeButton->visible);
    tap(448, 292);  // the backpack icon
    EXPECT_EQ(bag().backpackOpen, 0);

    step(2990);
    EXPECT_EQ(current(), kCloseUp);
    EXPECT_FALSE(fg().homeButton->visible);
    EXPECT_FALSE(bag().groupBackpack->visible);
    audio().takePlayed();
    step(20);
    EXPECT_EQ(current(), kOther);
    EXPECT_TRUE(engine().scenes().changing());
    EXPECT_FALSE(walkingSound(audio().takePlayed()));
    EXPECT_FALSE(fg().touchMarker->visible);
    settle();
    EXPECT_FALSE(engine().scenes().changing());
    EXPECT_TRUE(bag().groupBackpack->visible);
    EXPECT_TRUE(bag().groupBackpack->hitTestable);
    EXPECT_TRUE(fg().homeButton->visible);
}

TEST_F(Kit, BackHotspotLeavesBusyModeAndItsTimerWithIt) {
    goTo(kRoom);
    goTo(kCloseUp);
    tapSpot("hole");
    step(1000);
    press(100, 230);
    release(100, 230);
    EXPECT_EQ(current(), kRoom);
    EXPECT_TRUE(bag().groupBackpack->visible);
    EXPECT_TRUE(bag().groupBackpack->hitTestable);
    EXPECT_TRUE(fg().homeButton->visible);
    step(5000);
    EXPECT_EQ(current(), kRoom);
}

// --- the load step -----------------------------------------------------------------------------

TEST_F(Kit, LoadStepWritesAndSavesDefaultsAndKeepsWhatIsThere) {
    setKey("T_trunkOpen", 1);
    goTo(kRoom);
    for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{
             {"T_trunkOpen", "1"}, {"T_boxOpen", "0"}, {"T_shadeHere", "1"}, {"T_late", "none"}, {"mapT1_kitRoom", "1"}})
        EXPECT_EQ(keyOnDisk(key).literal(), value) << key;
}

struct LoadCase {
    const char* scene;
    const char* resume;   // on disk after the load, from "before"
    const char* visited;  // the flag written, if any
    int fog, ghosts;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.scene; }

class LoadStep : public Kit, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadStep, WritesTheResumeSceneByItsRuleAndSetsTheAtmosphere) {
    const LoadCase& c = GetParam();
    setKey(qv::kKeyCurrentScene, "before");
    qv::Globals.fogOn = 5;
    qv::Globals.GhostsOn = 5;
    goTo(c.scene);
    EXPECT_EQ(keyOnDisk(qv::kKeyCurrentScene).literal(), Value(c.resume).literal());
    if (c.visited) {
        EXPECT_EQ(keyOnDisk(c.visited).literal(), "1");
    }
    EXPECT_EQ(qv::Globals.fogOn, c.fog);
    EXPECT_EQ(qv::Globals.GhostsOn, c.ghosts);
}

INSTANTIATE_TEST_SUITE_P(Kit, LoadStep,
                         ::testing::Values(LoadCase{kRoom, kRoom, "mapT1_kitRoom", 1, 0},
                                           LoadCase{kNook, kRoom, "mapT4_kitNook", 0, 1},
                                           LoadCase{kCloseUp, "before", nullptr, 0, 0}));

TEST_F(Kit, PreloadedRoomDrawsItsArrowsOnlyWhenEntered) {
    goTo(kPreloader);
    ASSERT_TRUE(engine().scenes().isLoaded(kPreloaded));
    EXPECT_TRUE(arrowShown(kSmooth, kDown));
    EXPECT_FALSE(arrowShown(kSmooth, kRight));
    EXPECT_EQ(keyOnDisk(qv::kKeyCurrentScene).literal(), Value(kPreloaded).literal());

    act([&] { engine().scenes().change(kPreloaded, qv::Effect::CrossFade, 500); });
    step(0);
    EXPECT_EQ(arrowsShown(), 0);
    settle();
    EXPECT_TRUE(arrowShown(kSmooth, kRight));
    EXPECT_FALSE(arrowShown(kSmooth, kDown));
}

// --- leaving mid-timer and mid-tween -------------------------------------------------------------

TEST_F(Kit, NoTimerOrTweenOfALeftRoomActsOrWritesLater) {
    for (const double after : {0.0, 500.0, 990.0}) {
        SCOPED_TRACE(after);
        taps.clear();
        setKey("T_late", Value());
        goTo(kRoom);
        tapSpot("clock");
        step(after);
        press(210, 300);
        release(210, 300);
        for (int i = 0; i < 10; ++i) {  // through the cross-fade and well beyond
            step(100);
            EXPECT_EQ(keyOnDisk("T_late").literal(), "none");
        }
        step(3000);
        EXPECT_EQ(taps["late callback"], 0);
        EXPECT_EQ(keyOnDisk("T_late").literal(), "none");
        EXPECT_EQ(current(), kNext);
    }
}

// --- one gesture, one scene --------------------------------------------------------------------

TEST_F(Kit, ATapOnASpotOverATouchExitTakesOnlyTheExit) {
    goTo(kRoom);
    tap(260, 290);
    settle();
    EXPECT_EQ(taps["mat"], 0);
    EXPECT_EQ(current(), kNext);
}

TEST_F(Kit, AShortTouchOnTheBackArrowLeavesWithoutTouchingWhatLiesBeneath) {
    goTo(kRoom);
    goTo(kCloseUp);
    tap(55, 260);
    settle();
    EXPECT_EQ(taps["lid"], 0);
    EXPECT_EQ(current(), kRoom);
}

TEST_F(Kit, LeavingRightAfterAPickupNeverCarriesAnOpenBackpackOn) {
    for (const double after : {0.0, 100.0, 240.0, 300.0}) {
        SCOPED_TRACE(after);
        setKey("T_shadeHere", 1);
        goTo(kRoom);
        tapSpot("shade");
        ASSERT_EQ(bag().backpackOpen, 1);
        step(after);
        audio().takePlayed();
        press(210, 300);
        release(210, 300);
        EXPECT_EQ(current(), kNext);
        EXPECT_EQ(bag().backpackOpen, 0);  // closed or closing as the next room loads
        const auto plays = audio().takePlayed();
        EXPECT_FALSE(sounded(plays, "audio/sounds/zipper1.wav") || sounded(plays, "audio/sounds/zipper2.wav"));
        settle();
        EXPECT_EQ(bag().backpackOpen, 0);
        EXPECT_EQ(bag().backpackMoving, 0);
        EXPECT_EQ(bag().groupBackpack->x, 0);
        goTo(kOther);
    }
}

// --- a kill at any moment of an action -----------------------------------------------------------

struct KillCase {
    const char* what;
    const char* spot;
    const char* key;
    const char* table;
    const char* column;
    const char* name;
    // What must hold on disk at every moment: nothing lost, at worst the action can be done again.
    bool (*sound)(const OnDisk&);
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.what; }

class KillDuring : public Kit, public ::testing::WithParamInterface<KillCase> {
protected:
    // From now on, look at the disk at every console line: each database statement says itself
    // before it runs, so this sees the moments just before and just after each write.
    void watchWrites() {
        qv::setConsoleSink([this](std::string_view l) {
            consoleLines.emplace_back(l);
            writes += l.starts_with("INSERT") || l.starts_with("DELETE");
            seen.push_back(now());
        });
    }
    OnDisk now() { return {keyOnDisk(GetParam().key), rowsOnDisk(GetParam().table, GetParam().column, GetParam().name)}; }
    std::vector<OnDisk> seen;
    int writes = 0;
};

TEST_P(KillDuring, NeverLosesAnItemOrACluePage) {
    const KillCase& c = GetParam();
    goTo(kRoom);
    if (std::string(c.spot) == "trunk") hold("rope");
    const OnDisk before = now();
    watchWrites();
    tapSpot(c.spot);
    ASSERT_EQ(writes, 1);
    seen.push_back(now());
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_TRUE(c.sound(seen[i])) << "moment " << i << ": key " << seen[i].key.literal() << ", rows " << seen[i].rows;
    EXPECT_NE(before.key, seen.back().key);  // the action did happen
    EXPECT_NE(before.rows, seen.back().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Kit, KillDuring,
    ::testing::Values(
        // A taken item is in the backpack.
        KillCase{"pickup", "shade", "T_shadeHere", "pockets", "item", "lamp shade",
                 [](const OnDisk& d) { return d.key != Value(0) || d.rows == 1; }},
        // A used-up item opened its lock.
        KillCase{"lock", "trunk", "T_trunkOpen", "pockets", "item", "rope",
                 [](const OnDisk& d) { return d.rows == 1 || d.key == Value(1); }},
        // A page marked given is in the notepad.
        KillCase{"clue", "page", "T_pageGiven", "clues", "clue", kClue,
                 [](const OnDisk& d) { return d.key != Value(1) || d.rows == 1; }}),
    [](const ::testing::TestParamInfo<KillCase>& p) { return std::string(p.param.what); });

// --- keys holding what their scene does not expect ---------------------------------------------

struct OddValue {
    const char* what;
    Value v;
    int state;  // state(1, 4, 1)
    bool isOne;
    bool isZero;
};
void PrintTo(const OddValue& c, std::ostream* os) { *os << c.what; }

class OddKeys : public Kit, public ::testing::WithParamInterface<OddValue> {};

// A key reads as its test says ("is 1" is 1 and nothing else), but for what would lose an item
// or shut the player out for good: a pickup's damaged key counts as the item still there, an
// item lock's, its item not held, as open (the item may be used up), so only the taken or the
// shut value holds them; a once-only page is given only while its key is 0.
TEST_P(OddKeys, ReadAsADefinedStateAndNeverCrashAScene) {
    const OddValue& c = GetParam();
    setKey("T_shadeHere", c.v);
    setKey("T_trunkOpen", c.v);
    setKey("T_pageGiven", c.v);
    const SavedKey shade("T_shadeHere");
    EXPECT_EQ(shade.state(1, 4, 1), c.state);
    EXPECT_EQ(shade.is(1), c.isOne);
    EXPECT_EQ(shade.is(0), c.isZero);

    goTo(kRoom);
    tapSpot("page");
    EXPECT_EQ(rowsOnDisk("clues", "clue", kClue), c.isZero ? 1 : 0);
    tapSpot("shade");
    EXPECT_EQ(rowsOnDisk("pockets", "item", "lamp shade"), c.isZero ? 0 : 1);
    tapSpot("trunk");
    EXPECT_EQ(current(), c.isZero ? kRoom : kNext);
}

// While the lock's item is still held, a damaged lock key reads as shut: the item opens it as
// ever and is used up, and the key says open from then on.
TEST_P(OddKeys, ALockReadsShutWhileItsItemIsHeld) {
    const OddValue& c = GetParam();
    setKey("T_trunkOpen", c.v);
    goTo(kRoom);
    hold("rope");
    tapSpot("trunk");
    if (c.isOne) {
        EXPECT_EQ(current(), kNext);
        EXPECT_EQ(rowsOnDisk("pockets", "item", "rope"), 1);
        return;
    }
    EXPECT_EQ(current(), kRoom);
    EXPECT_EQ(keyOnDisk("T_trunkOpen").literal(), "1");
    EXPECT_EQ(rowsOnDisk("pockets", "item", "rope"), 0);
}

// A pickup's damaged key counts as the item there only while the backpack does not hold it:
// never lost, and not had twice.
TEST_P(OddKeys, APickupHeldAlreadyIsNotThereAgain) {
    const OddValue& c = GetParam();
    setKey("T_shadeHere", c.v);
    goTo(kRoom);
    hold("lamp shade");
    tapSpot("shade");
    EXPECT_EQ(rowsOnDisk("pockets", "item", "lamp shade"), c.isOne ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Kit, OddKeys,
                         ::testing::Values(OddValue{"one", 1, 1, true, false}, OddValue{"zero", 0, 1, false, true},
                                           OddValue{"two", 2, 2, false, false}, OddValue{"three", 3, 3, false, false},
                                           OddValue{"text_one", "1", 1, false, false},
                                           OddValue{"text_zero", "0", 1, false, false},
                                           OddValue{"text", "open", 1, false, false},
                                           OddValue{"above", 7, 1, false, false}, OddValue{"below", -2, 1, false, false},
                                           OddValue{"fraction", 1.5, 1, false, false},
                                           OddValue{"whole_fraction", 1.0, 1, true, false},
                                           OddValue{"huge", 1e300, 1, false, false}),
                         [](const ::testing::TestParamInfo<OddValue>& p) { return std::string(p.param.what); });

}  // namespace
