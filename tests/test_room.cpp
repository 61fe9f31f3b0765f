// The room kit on small test rooms: exits and their arrows, object taps, item locks, pickups,
// clue pages, achievement spots, busy mode, the load step, preloading, leaving mid-timer, and
// what a kill or a strange save value leaves behind.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/file_events.h"
#include "engine/core/record.h"
#include "engine/core/sqlite.h"
#include "shell/bag.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/textWindow.h"
#include "shell_fixture.h"
#include "start_view.h"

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
constexpr const char* kDoorways = "kitDoorways";
constexpr const char* kKeeper = "kitKeeper";
constexpr const char* kKept = "kitKept";
// Both spell out what qv::Twin builds from a chapter digit: under digit 2 the key "R9_door"
// becomes "C2R9_door" and the visited flag of "R9_kitTwin" becomes "mapC2R9_kitTwin". The disk
// checks in the twin test use these full forms.
constexpr const char* kTwin2 = "sceneC2R9_kitTwin";
constexpr const char* kTwin3 = "sceneC3R9_kitTwin";

constexpr const char* kLockSound = "audio/sounds/Old_Door_Open_1.wav";
constexpr const char* kRefusalSound = "audio/sounds/lockedDoor.wav";
constexpr const char* kClue = "clue 7";

class KitRoom;

// What a test room is: its load-step facts and its build.
struct Plan {
    qv::RoomSetup setup;
    // May be left empty, as may entered: KitRoom tests each function before calling it, so a plan
    // can consist of its setup alone.
    std::function<void(KitRoom&, Group&)> build;
    std::function<void(KitRoom&)> entered;
};

// One class for every test room; its members are the key table all of them share.
class KitRoom final : public Room {
public:
    // The base is initialised before any member, so plan.setup is read while plan is still whole;
    // only then does plan_ take the rest by move.
    explicit KitRoom(Plan plan) : Room(plan.setup), plan_(std::move(plan)) {}

    using Room::achievementSpot;
    using Room::litBackground;
    using Room::pedestalLink;
    using Room::preload;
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
    using Room::onTouch;
    using Room::picture;
    using Room::pickup;
    using Room::spot;
    using Room::tapExit;
    using Room::touchExit;
    using Room::tween;

    qv::Sound lockSound = sound(kLockSound);
    qv::Sound refusal = sound(kRefusalSound);
    // A key with a second argument has a default, which the load step writes when nothing is saved
    // yet. Since all plans share this one class, entering any KitRoom writes the defaults of all
    // these keys, not just of those its spots use.
    SavedKey doorTarget{"T_doorTarget", 0};
    SavedKey trunkOpen{"T_trunkOpen", 0};
    SavedKey boxOpen{"T_boxOpen", 0};
    // Starts at 1, so a new game has the shade lying there to be taken.
    SavedKey shadeHere{"T_shadeHere", 1};
    // Starts at 0, which a pickup reads as taken: the bulb is gone from the outset, and tapping
    // its spot shows what a taken item without a next role does.
    SavedKey bulbHere{"T_bulbHere", 0};
    SavedKey pageGiven{"T_pageGiven", 0};
    SavedKey late{"T_late"};  // written only by callbacks that must not outlive the scene
    SavedKey orangeOn{qv::turnedOnKey("Orange"), 0};
    // Assigned while building, by the plans that draw these pictures; in the other rooms they stay
    // unset, so read shade only in kRoom and lit only in kDoorways.
    qv::Ref<qv::Picture> shade, lit;

private:
    // The check is needed because calling an empty std::function throws, and several plans have no
    // build.
    void build(Group& view) override {
        if (plan_.build) plan_.build(*this, view);
    }
    void onEnter() override {
        if (plan_.entered) plan_.entered(*this);
    }
    Plan plan_;
};

// A place of chapters two and three: one class, its keys and visited flag from its chapter.
class TwinRoom final : public Room {
public:
    // The base is built before the member twin exists, so the visited flag has to come from the
    // parameter t.
    explicit TwinRoom(qv::Twin t) : Room({.visited = t.visited("R9_kitTwin")}), twin(t) {}
    // Must stay declared above door and shelf: members are initialised in order of declaration,
    // and both keys build their names from twin.
    qv::Twin twin;
    SavedKey door{twin.key("R9_door"), 0};
    // The default differs by chapter as well as the name: pick(1, 5) gives 1 for Twin{2} and 5 for
    // Twin{3}.
    SavedKey shelf{twin.key("R9_shelf"), twin.pick(1, 5)};

private:
    void build(Group& view) override { background(view, twin.pick<std::string>("images2/kitTwin.jpg", "images3/kitTwin.jpg")); }
};

// An action's save key and its rows as they stand on disk: what a kill at that moment leaves.
struct OnDisk {
    // The two halves of one action. They are compared as a pair, since an action is right only if
    // both changed or neither did. FullDisk also fills this struct from the running game, not just
    // from disk.
    Value key;
    int rows = 0;
};

// The fixture registers the test rooms before the game starts, then drives them with finger events
// and steps of the clock. Rooms are destroyed and built again as the player walks, so whatever
// their callbacks count or record is kept here, where it outlives them. The callbacks hold a
// pointer to the fixture for that reason.
class Kit : public qv::test::ShellTest {
protected:
    void beforeStart() override {
        // The map returned by plans() lives only as long as this loop, so each factory captures
        // its own copy of the plan. It hands out a fresh copy per room, which lets the same scene
        // be built many times.
        for (auto& [name, plan] : plans())
            runtime->engine().registry().add(name, [plan] { return std::make_unique<KitRoom>(plan); });
        runtime->engine().registry().add(kTwin2, [] { return std::make_unique<TwinRoom>(qv::Twin{2}); });
        runtime->engine().registry().add(kTwin3, [] { return std::make_unique<TwinRoom>(qv::Twin{3}); });
        // Registered on request only: without it the pedestal link in kDoorways leads to a name
        // the registry does not know, which is a case of its own.
        if (withPedestal) runtime->engine().registry().add(qv::scene::pedestalOrange, [] {
            return std::make_unique<KitRoom>(Plan{{.resume = qv::Resume::Nothing}, {}, {}});
        });
    }
    // Read once, in beforeStart, so a derived fixture has to set it before calling
    // Kit::beforeStart.
    bool withPedestal = false;

    std::map<std::string, Plan> plans() {
        std::map<std::string, Plan> p;
        // The fog value 1 and the visited flag are the ones the LoadStep cases expect to find
        // after entering. The same holds for the ghosts of kNook below.
        p[kRoom] = {{.visited = "mapT1_kitRoom", .fog = 1}, [this](KitRoom& r, Group& v) { buildRoom(r, v); }, {}};
        p[kNext] = {{.visited = "mapT2_kitNext"}, {}, {}};
        p[kOther] = {{.visited = "mapT3_kitOther"}, {}, {}};
        // Saves another room as the place to resume: entering kNook leaves kRoom in the
        // current-scene key.
        p[kNook] = {{.visited = "mapT4_kitNook", .resume = qv::Resume::Room, .resumeRoom = kRoom, .ghosts = 1}, {}, {}};
        // Resume::Nothing leaves the current-scene key as it was, so a restart from a close-up
        // goes to the scene saved before it.
        p[kCloseUp] = {{.resume = qv::Resume::Nothing}, [this](KitRoom& r, Group& v) { buildCloseUp(r, v); }, {}};
        // Its entered step preloads kPreloaded through the engine, so that room is built while
        // this one is on screen. The two draw different arrows, down here and right there, which
        // shows whose arrows are up.
        p[kPreloader] = {{.visited = "mapT5_kitPreloader"},
                         [](KitRoom& r, Group& v) {
                             r.touchExit(v, "way back", {200, 260, 120, 60}, qv::arrow::down, {kRoom, qv::Indoors});
                         },
                         [](KitRoom&) { qv::Game::current().engine.scenes().preload(kPreloaded); }};
        p[kDoorways] = {{.visited = "mapT7_kitDoorways"}, [this](KitRoom& r, Group& v) { buildDoorways(r, v); }, {}};
        // Unlike kPreloader this goes through the room's own preload with Keep::UntilEntered, so
        // the preloaded scene stays loaded when the keeper is left for somewhere else.
        p[kKeeper] = {{.visited = "mapT8_kitKeeper"},
                      [](KitRoom& r, Group& v) { r.tapExit(v, "door", {0, 0, 80, 80}, {kNext, qv::Indoors}); },
                      [](KitRoom& r) { r.preload(kKept, Room::Keep::UntilEntered); }};
        p[kKept] = {{.resume = qv::Resume::Room, .resumeRoom = kKeeper},
                    [this](KitRoom& r, Group& v) {
                        // Counts builds, not entries, which is how the test tells a scene that was
                        // kept from one that was loaded again.
                        ++taps["kept built"];
                        r.backSpot(v, kKeeper);
                    },
                    {}};
        p[kPreloaded] = {{.visited = "mapT6_kitPreloaded"},
                         [](KitRoom& r, Group& v) {
                             r.touchExit(v, "right edge", {430, 120, 50, 80}, qv::arrow::right, {kRoom, qv::Outdoors});
                         },
                         {}};
        return p;
    }

    // Bottom to top, as a scene's hotspot table stacks them.
    void buildRoom(KitRoom& r, Group& v) {
        // The order of the calls below is the stacking order: a spot added later lies over an
        // earlier one and gets the tap first. Moving a line can therefore change which spot
        // answers, as with "below" and "object", which share one rectangle.
        r.background(v, "images/rooms/kitRoom.jpg");
        // Visibility is decided here, when the room is built. Within the same visit the pickup's
        // showTaken hides the picture, as nothing rebuilds the room.
        r.shade = r.picture(v, "images/rooms/kitShade.png", 60, 60, qv::topLeft(360, 0), r.shadeHere.is(1));
        // Covers the whole 480 by 320 screen beneath the other spots, so floorSaw holds just the
        // touch phases that nothing above it took. Returning true ends the phase here.
        auto floor = r.spot(v, "floor", {0, 0, 480, 320});
        floor->onTouch = [this](const qv::Touch& t) {
            floorSaw.push_back(phaseName(t.phase));
            return true;
        };
        r.achievementSpot("hay", {420, 0, 60, 60}, "zorvek_hay");  // the kit lifts it on top
        // Has the rectangle of "hay" and is added after it, so by build order alone it would lie
        // on top. Its count stays at zero on the first tap only because the achievement spot is
        // lifted.
        r.onTap(v, "under hay", {420, 0, 60, 60}, [this] { ++taps["under hay"]; });
        // The target is worked out at the tap, not at the build, so it follows the key as it is
        // then. state(0, 1, 0) accepts whole numbers from 0 to 1 and turns the rest into 0: a key
        // of 1 leads to kOther, while 9 or the text "1" leads to kNext.
        r.tapExit(v, "door", {0, 0, 80, 80}, [&r] {
            return r.doorTarget.state(0, 1, 0) == 1 ? qv::Exit{kOther, qv::Outdoors} : qv::Exit{kNext, qv::Indoors};
        });
        r.tapExit(v, "hatch", {200, 100, 80, 80}, {"kitNotBuiltYet", qv::Outdoors});
        r.onTap(v, "below", {100, 0, 80, 80}, [this] { ++taps["below"]; });
        // The returned flag decides the tap's fate: true ends it here, false passes it to "below",
        // which lies under the same rectangle.
        r.onTapOrPass(v, "object", {100, 0, 80, 80}, [this](const qv::Tap&) {
            ++taps["object"];
            return objectHandles;
        });
        // Sets nearly everything a lock can have: a sound and a picture change on opening, a line
        // and a refusal sound for the empty hand, and a walk once open. The box below leaves out
        // the sounds and runs a callback instead of walking, so the two together cover both kinds
        // of next role.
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
        // The last argument is the spot's next role. It runs on taps after the item is taken, not
        // on the tap that takes it.
        r.pickup(v, "shade", {360, 0, 60, 60},
                 {.key = &r.shadeHere, .item = "lamp shade", .showTaken = [&r] { r.shade->visible = false; },
                  .line = {"You pick up a lamp shade."}},
                 [this] { ++taps["shade taken"]; });
        r.pickup(v, "bulb", {0, 200, 60, 60}, {.key = &r.bulbHere, .item = "light bulb", .line = {"A bulb."}});
        r.onTap(v, "page", {0, 100, 80, 80}, [&r] { r.clueOnce(r.pageGiven, kClue); });
        // Starts all four kinds of delayed work at once, each due after about a second. Each
        // writes its own number to T_late, from 1 for the timer to 4 for the frame callback, so a
        // value found there tells which of them outlived the room.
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
            // The counter lives in the callback itself, hence mutable. From the sixtieth frame on
            // it acts on every frame, so if it survived the room it would keep writing.
            r.onFrame([this, &r, frames = 0]() mutable {
                if (++frames < 60) return;  // a second of frames
                ++taps["late callback"];
                r.late = 4;
            });
        });
        // The last argument is asked before the exit acts. While insteadTakes is true the exit
        // neither lights its arrow nor walks; the phases are recorded either way.
        r.touchExit(v, "way back", {200, 260, 120, 60}, qv::arrow::down, {kNext, qv::Indoors},
                    [this](const qv::Touch& t) {
                        insteadSaw.push_back(phaseName(t.phase));
                        return insteadTakes;
                    });
        r.onTap(v, "mat", {240, 270, 40, 40}, [this] { ++taps["mat"]; });  // a tap spot over the way back
        r.touchExit(v, "right edge", {430, 120, 50, 80}, qv::arrow::right, {kOther, qv::Outdoors});
    }

    // A room with no arrow at all: a doorway that walks at a touch's end, a touch spot, a spot
    // that does nothing over one that counts, the pedestal link.
    void buildDoorways(KitRoom& r, Group& v) {
        // The returned picture is kept so that a test can read which of the two files was chosen.
        r.lit = r.litBackground(v, "images3/rooms/kitPorch.jpg", "images3/rooms/kitPorchOrange.jpg", "Orange");
        r.onTap(v, "under the rug", {200, 0, 100, 100}, [this] { ++taps["under the rug"]; });
        r.onTouch(v, "rug", {200, 0, 100, 100}, [this](const qv::Touch& t) { floorSaw.push_back(phaseName(t.phase)); });
        // Tap spots and touch spots are served apart: this one swallows taps over the rug, yet the
        // "rug" touch spot beneath it still sees the press and the release.
        r.onTap(v, "rug top", {200, 0, 100, 100}, [] {});  // consumes the tap, does nothing
        // No arrow is given, so this exit has nothing to light on a press; it still walks where
        // the touch ends.
        r.touchExit(v, "doorway", {0, 0, 100, 320}, {kNext, qv::Indoors});
        r.pedestalLink(v, "pedestal link", {400, 0, 80, 320}, "Orange", qv::Outdoors);
    }

    void buildCloseUp(KitRoom& r, Group& v) {
        r.background(v, "images/closeUps/kitCloseUp.jpg");
        r.onTap(v, "lid", {0, 200, 120, 120}, [this] { ++taps["lid"]; });
        // The kit names this spot "back", the name tapSpot uses for it. It lies over part of the
        // lid, so a touch that leaked through would show up in the lid's count.
        r.backSpot(v, kRoom);
        r.onTap(v, "hole", {200, 100, 80, 80}, [&r] { r.beginBusy({"The door unlocks.", 1}, 3000, kOther); });
    }

    // Static, so the build lambdas, the parameter names and the tests can all share it. The return
    // after the switch serves a value outside the four named phases.
    static const char* phaseName(TouchPhase p) {
        switch (p) {
            case TouchPhase::Began: return "began";
            case TouchPhase::Moved: return "moved";
            case TouchPhase::Ended: return "ended";
            case TouchPhase::Cancelled: return "cancelled";
        }
        return "?";
    }

    // Asks the scene manager directly, with no exit, sound or marker involved. No effect is given,
    // so the new scene is current when this returns and no cross-fade has to be waited out.
    void goTo(const char* scene) {
        act([&] { engine().scenes().change(scene); });
        step(0);
    }
    // A finger event, dispatched at once.
    template <class Event>
    void finger(Event event, double x, double y) {
        (engine().input().*event)(x, y, 1);
        // Moves the clock by nothing, so that what the event asked for is carried out before the
        // caller checks it.
        step(0);
    }
    void press(double x, double y) { finger(&qv::Input::press, x, y); }
    void move(double x, double y) { finger(&qv::Input::move, x, y); }
    void release(double x, double y) { finger(&qv::Input::release, x, y); }
    void cancel(double x, double y) { finger(&qv::Input::cancel, x, y); }
    void tap(double x, double y) { finger(&qv::Input::tap, x, y); }
    void tapSpot(const std::string& name) {
        // Finds the spot by name but taps its centre like a finger would, so a spot lying over
        // that point can still take the tap. If no live spot has the name, the assertion leaves
        // just this helper: the test is marked failed but runs on.
        const auto s = engine().input().liveTapSpot(name);
        ASSERT_TRUE(s) << name;
        tap(s->centre.x, s->centre.y);
    }
    // The usual cross-fade and a little more.
    void settle() { step(600); }
    const std::string& current() { return engine().scenes().current(); }

    qv::ForegroundState& fg() { return game->foreground; }
    qv::BagState& bag() { return game->bag; }
    // The first index is the style, 0 smooth or 1 sharp, and the second the direction, 0 down or 2
    // right, as in the constants above the first test. A plain arrow and its highlighted twin are
    // separate pictures, so each has its own check.
    bool arrowShown(int style, int direction) { return fg().arrows[style][direction]->visible; }
    bool litShown(int style, int direction) { return fg().highlighted[style][direction]->visible; }
    // Counts plain and highlighted arrows alike, so 0 means that no arrow of any style, direction
    // or state is on screen.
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
    // Tries all six transition codes, so a false result means that no walk of any kind was heard,
    // not merely that one sound is absent.
    bool walkingSound(const std::vector<std::string>& plays) {
        for (int code = 1; code <= 6; ++code)
            if (sounded(plays, qv::transitionSoundFile(code))) return true;
        return false;
    }
    std::string line() { return game->infoText(); }
    // Compares the three colour parts of the main text; opacity is left out, as a line may be
    // fading.
    bool lineColour(int code) {
        const qv::Color want = qv::infoTextColor(code), is = game->infoLine.main->color;
        return want.r == is.r && want.g == is.g && want.b == is.b;
    }
    // Accepts any of the ten refusal texts, so the tests do not depend on which one the shell
    // chose.
    bool refusalShown() {
        for (int n = 1; n <= 10; ++n)
            if (line() == qv::refusalText(n)) return true;
        return false;
    }

    // Select an item as a player would: open the backpack, page, tap its slot.
    void hold(const std::string& item) {
        // Adds the item outright, whatever the room's pickups say. Each call puts one more row in
        // the backpack, which matters to tests that count rows.
        act([&] { qv::pickupItem(item); });
        // The game is asked what a player would do next: wait a frame, tap a given point, or
        // nothing more. The cap of 40 steps, about two thirds of a second if all are waits, makes
        // a backpack that never settles fail the check below instead of hanging the run.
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
    // Opens the database file afresh instead of asking the running game, so it sees only what was
    // committed. It returns -1 when the file cannot be opened or gives no number, which keeps a
    // failed read from passing for "no rows".
    int rowsOnDisk(const char* table, const char* column, const std::string& name) {
        qv::Database d;
        if (!d.open(dir.path / qv::kDatabaseFileName)) return -1;
        // SQL takes bound values but not bound table or column names, so those two are pasted in
        // from the test's own constants and the item's name is bound.
        const std::string sql = std::string("SELECT COUNT(*) AS n FROM ") + table + " WHERE " + column + " = ?;";
        const auto rows = d.rows(sql, {Value(name)});
        return rows.empty() ? -1 : static_cast<int>(rows.front().at("n").whole().value_or(-1));
    }
    // Changes both the game's memory and the save file. Called before goTo, it stands in for an
    // earlier session: the load step finds the value and leaves it. An empty Value sets the key
    // back to "none".
    void setKey(const char* key, Value v) {
        act([&] {
            qv::myData.set(key, std::move(v));
            qv::myData.save();
        });
    }

    // Asking for a name nothing has counted creates it with 0, so comparing with 0 works for spots
    // that were not tapped. Scene changes do not reset these counts; a test that goes several
    // rounds clears them itself.
    std::map<std::string, int> taps;
    std::vector<std::string> floorSaw, insteadSaw;
    bool objectHandles = true, insteadTakes = false;
};

// --- touch exits ---------------------------------------------------------------------------

constexpr int kSmooth = 0, kSharp = 1, kDown = 0, kRight = 2;

TEST_F(Kit, TouchExitHighlightsOnBeganAndWalksWhereTheTouchEnds) {
    // Both ends of a touch must walk: a touch the system cancels over an exit counts the same as a
    // finger lifted there.
    for (const TouchPhase end : {TouchPhase::Ended, TouchPhase::Cancelled}) {
        SCOPED_TRACE(phaseName(end));
        goTo(kRoom);
        EXPECT_TRUE(arrowShown(kSmooth, kDown));
        EXPECT_TRUE(arrowShown(kSmooth, kRight));
        // Inside the way back, which spans x 200 to 320 and y 260 to 320, but left of the mat, so
        // only the exit is under the finger.
        press(210, 300);
        EXPECT_TRUE(litShown(kSmooth, kDown));
        EXPECT_FALSE(arrowShown(kSmooth, kDown));
        // Empties the log of played sounds, so that what is taken after the release was played by
        // the release.
        audio().takePlayed();
        if (end == TouchPhase::Ended) {
            release(215, 305);
        } else {
            cancel(215, 305);
        }
        EXPECT_TRUE(sounded(audio().takePlayed(), qv::transitionSoundFile(qv::Indoors)));
        EXPECT_TRUE(fg().touchMarker->visible);
        // The marker shows where the touch ended, 215, and not where it began, 210.
        EXPECT_EQ(fg().touchMarker->x, 215);
        EXPECT_EQ(fg().touchMarker->y, 305);
        // The new room is current as soon as the change starts; the old one stays loaded until the
        // cross-fade is over, which is checked at 490 and 510 ms.
        EXPECT_EQ(current(), kNext);
        step(490);
        EXPECT_TRUE(engine().scenes().changing());  // a cross-fade of 500 ms
        step(20);
        EXPECT_FALSE(engine().scenes().changing());
        EXPECT_FALSE(engine().scenes().isLoaded(kRoom));
        EXPECT_FALSE(fg().touchMarker->visible);
        // The exit took every phase, so nothing reached the floor beneath, in either round.
        EXPECT_TRUE(floorSaw.empty());
    }
}

struct TouchPath {
    const char* what;
    double x1, y1, x2, y2;
    bool walks;
    std::vector<std::string> floorSees;  // phases that reached what lies beneath
};
// GoogleTest finds this by the argument's type and prints the case's name in a failure instead of
// its raw bytes. The other parameter types here have one for the same purpose.
void PrintTo(const TouchPath& c, std::ostream* os) { *os << c.what; }

class TouchExitPaths : public Kit, public ::testing::WithParamInterface<TouchPath> {};

TEST_P(TouchExitPaths, OnlyWhereTheTouchEndsCounts) {
    const TouchPath& c = GetParam();
    goTo(kRoom);
    press(c.x1, c.y1);
    move(c.x2, c.y2);
    release(c.x2, c.y2);
    // Only the last point decides. The press and the path to it have no say, in either direction.
    EXPECT_EQ(current(), c.walks ? kNext : kRoom);
    EXPECT_EQ(floorSaw, c.floorSees);
    if (!c.walks) {
        settle();
        EXPECT_TRUE(litShown(kSmooth, kDown));  // no focus: nobody puts the plain arrow back
        EXPECT_FALSE(fg().touchMarker->visible);
    }
}

// A touch belongs to no spot, so each phase goes to whatever lies under the finger then. In the
// second case the floor gets "moved" and "ended" after the exit took the press; in the third it
// gets "began" alone, and the exit still walks on a release whose press it did not see.
INSTANTIATE_TEST_SUITE_P(
    Kit, TouchExitPaths,
    ::testing::Values(TouchPath{"on the exit throughout", 210, 300, 310, 315, true, {}},
                      TouchPath{"begun on it, ended off it", 210, 300, 100, 200, false, {"moved", "ended"}},
                      TouchPath{"begun off it, ended on it", 100, 200, 210, 300, true, {"began"}}),
    [](const ::testing::TestParamInfo<TouchPath>& p) {
        std::string n = p.param.what;
        // Test names allow no spaces or punctuation: "begun on it, ended off it" becomes
        // "begun_on_it__ended_off_it". The cast is needed because isalnum is undefined for
        // negative char values.
        std::replace_if(n.begin(), n.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return n;
    });

TEST_F(Kit, InsteadIsAskedFirstAtEveryPhase) {
    for (const bool takes : {true, false}) {
        SCOPED_TRACE(takes);
        insteadTakes = takes;
        // The record carries over between rounds, so it has to be emptied for the second
        // comparison to hold.
        insteadSaw.clear();
        goTo(kRoom);
        press(210, 300);
        EXPECT_EQ(litShown(kSmooth, kDown), !takes);
        move(215, 300);
        release(215, 300);
        EXPECT_EQ(insteadSaw, (std::vector<std::string>{"began", "moved", "ended"}));
        EXPECT_EQ(current(), takes ? kRoom : kNext);
        // True in both rounds: whether the callback or the exit takes the phase, it goes no
        // further down.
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
    // Stepping back from a close-up plays none of the walking sounds, yet the marker is shown as
    // for any other exit.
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

// The last two keys are ones the room does not expect. The text "1" is not the number 1, and 9
// lies outside 0 to 1, so both read as 0 and take the same way as a fresh key.
INSTANTIATE_TEST_SUITE_P(Kit, TapExits,
                         ::testing::Values(TapExitCase{0, kNext, qv::Indoors}, TapExitCase{1, kOther, qv::Outdoors},
                                           TapExitCase{"1", kNext, qv::Indoors}, TapExitCase{9, kNext, qv::Indoors}));

TEST_F(Kit, AnExitToASceneNotBuiltYetSaysSoAndLeavesNoMarker) {
    goTo(kRoom);
    tapSpot("hatch");
    // An exit to an unknown name reports on the console and changes nothing else, so the player
    // stays in a room that works.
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
        // Leaving lets the next round enter a freshly built room with the other answer.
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
    // Key and row are read from disk directly after the tap, with no step in between: opening the
    // lock saves at once.
    EXPECT_EQ(keyOnDisk("T_trunkOpen").literal(), "1");
    EXPECT_EQ(rowsOnDisk("pockets", "item", "rope"), 0);
    EXPECT_EQ(qv::inHand, qv::kItemBlank);
    EXPECT_EQ(line(), "The trunk opens.");
    EXPECT_TRUE(lineColour(1));
    // The tap that opens the trunk does not walk through it; that takes a second tap.
    EXPECT_EQ(current(), kRoom);
}

TEST_F(Kit, AnotherItemIsWrongAndEmptiesTheHand) {
    goTo(kRoom);
    hold("nail");
    tap(240, 40);
    EXPECT_TRUE(refusalShown()) << line();
    EXPECT_EQ(qv::inHand, qv::kItemBlank);
    EXPECT_EQ(keyOnDisk("T_trunkOpen").literal(), "0");
    // The nail fits the box, not the trunk. A wrong item is put back, not used up: the hand is
    // emptied while its row stays.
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
    // Compares two truth values, so the box fails if it plays the refusal sound just as the trunk
    // fails if it does not.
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
    // The nail is the box's own item, but an open lock asks for nothing, so it is not used up.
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
    // The taking tap and the next role are separate: this count moves on the second tap, which in
    // turn must not add a second row.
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
    // Two taps in one visit give one page. After leaving and coming back the room is new, so it is
    // the saved key that prevents a second one.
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
    // The base call is needed, as it registers the rooms. Signing in must be allowed before the
    // game starts; the login itself follows in SetUp, once it runs.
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
    // Without this wait the sparkle of the first visit could still be on screen, and the last
    // check could not tell it from a new one.
    step(2000);  // the first sparkle has ended
    ASSERT_TRUE(engine().input().liveTapSpot("hay"));
    tap(450, 30);
    // Still 1 from the first visit: a new visit makes the spot live again, so it takes the tap
    // even though the achievement brings nothing more.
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
    // The spot takes the tap even when there is nothing to show, so the one beneath stays
    // untouched whether or not the player is signed in.
    EXPECT_EQ(taps["under hay"], 0);
}

// --- busy mode ---------------------------------------------------------------------------------

TEST_F(Kit, BusyModeClearsHidesAndGoesBackWhenItsTimerEnds) {
    goTo(kRoom);
    goTo(kCloseUp);
    // Puts a line up first, so the check below shows that busy mode replaces what was there.
    act([] { qv::setInfoText("A line from before."); });
    tapSpot("hole");
    EXPECT_EQ(arrowsShown(), 0);
    EXPECT_EQ(line(), "The door unlocks.");
    EXPECT_FALSE(bag().groupBackpack->visible);
    EXPECT_FALSE(bag().groupBackpack->hitTestable);
    EXPECT_FALSE(fg().homeButton->visible);
    // Hiding the backpack is not enough, as it must not react to taps either; this one lands where
    // its icon would be.
    tap(448, 292);  // the backpack icon
    EXPECT_EQ(bag().backpackOpen, 0);

    // The timer runs 3000 ms. At 2990 the close-up is still busy, and 20 ms later the change to
    // kOther is under way.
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
    // Backpack and home button are checked again after the cross-fade, when the next room is in
    // charge and busy mode has to be over.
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
    // 1000 of the timer's 3000 ms had passed on leaving. Five more seconds go well past its end,
    // so a surviving timer would have moved the player to kOther.
    step(5000);
    EXPECT_EQ(current(), kRoom);
}

// --- the load step -----------------------------------------------------------------------------

TEST_F(Kit, LoadStepWritesAndSavesDefaultsAndKeepsWhatIsThere) {
    // Differs from the default of 0, so a load step that overwrote saved values would show. T_late
    // has no default and is expected to stay "none".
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
    // 5 is a value no case expects, so the rooms that want 0 pass only if the load step really
    // writes it and does not leave what it finds.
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

// One case per resume rule: kRoom saves itself, kNook saves kRoom, and the close-up leaves
// "before" standing. The close-up has no visited flag, hence the null pointer.
INSTANTIATE_TEST_SUITE_P(Kit, LoadStep,
                         ::testing::Values(LoadCase{kRoom, kRoom, "mapT1_kitRoom", 1, 0},
                                           LoadCase{kNook, kRoom, "mapT4_kitNook", 0, 1},
                                           LoadCase{kCloseUp, "before", nullptr, 0, 0}));

TEST_F(Kit, PreloadedRoomDrawsItsArrowsOnlyWhenEntered) {
    goTo(kPreloader);
    ASSERT_TRUE(engine().scenes().isLoaded(kPreloaded));
    EXPECT_TRUE(arrowShown(kSmooth, kDown));
    EXPECT_FALSE(arrowShown(kSmooth, kRight));
    // Loading is enough to write the current-scene key: it names the preloaded room although the
    // player still stands in kPreloader.
    EXPECT_EQ(keyOnDisk(qv::kKeyCurrentScene).literal(), Value(kPreloaded).literal());

    act([&] { engine().scenes().change(kPreloaded, qv::Effect::CrossFade, 500); });
    step(0);
    // During the cross-fade neither room's arrows are up. The new room draws its own when the fade
    // ends.
    EXPECT_EQ(arrowsShown(), 0);
    settle();
    EXPECT_TRUE(arrowShown(kSmooth, kRight));
    EXPECT_FALSE(arrowShown(kSmooth, kDown));
}

// --- leaving mid-timer and mid-tween -------------------------------------------------------------

TEST_F(Kit, NoTimerOrTweenOfALeftRoomActsOrWritesLater) {
    // All the clock's callbacks are due after about 1000 ms and the cross-fade takes 500. Leaving
    // at 990 makes them fall due while the old room is still loaded and fading, the tightest case;
    // leaving at 0 or 500 puts them at the end of the fade or after it.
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
            // The key is read after each 100 ms, so a value written and later replaced would be
            // seen as well.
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
    // This point lies in the mat and in the way back. A tap reaches touch exits too; once the exit
    // has taken the gesture, the mat gets nothing, although it was added later.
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
        // The last round's pickup set this key to 0, so it must go back to 1 or there would be no
        // shade to take.
        setKey("T_shadeHere", 1);
        goTo(kRoom);
        tapSpot("shade");
        ASSERT_EQ(bag().backpackOpen, 1);
        // Taking an item opens the backpack. The four delays leave at different moments of that,
        // from the very start to 300 ms on, so the room change meets the backpack in different
        // states.
        step(after);
        audio().takePlayed();
        press(210, 300);
        release(210, 300);
        EXPECT_EQ(current(), kNext);
        EXPECT_EQ(bag().backpackOpen, 0);  // closed or closing as the next room loads
        const auto plays = audio().takePlayed();
        // The backpack closes without its zipper when the player walks off; a sound from the old
        // room would otherwise play over the next.
        EXPECT_FALSE(sounded(plays, "audio/sounds/zipper1.wav") || sounded(plays, "audio/sounds/zipper2.wav"));
        settle();
        EXPECT_EQ(bag().backpackOpen, 0);
        EXPECT_EQ(bag().backpackMoving, 0);
        EXPECT_EQ(bag().groupBackpack->x, 0);
        goTo(kOther);
    }
}

// --- chapter twins, rooms without arrows, touch spots, pedestal links ------------------------------

TEST(KitNames, TwinNamesAreBuiltFromTheChapterDigit) {
    const struct {
        const char *built, *want;
    } cases[] = {
        {qv::Twin{2}.key("R13_doorOpen"), "C2R13_doorOpen"},
        {qv::Twin{3}.key("R13_doorOpen"), "C3R13_doorOpen"},
        {qv::Twin{2}.scene("R1_frontPorch"), "sceneC2R1_frontPorch"},
        {qv::Twin{3}.scene("R1b_frontDoor"), "sceneC3R1b_frontDoor"},
        {qv::Twin{3}.visited("R13_study"), "mapC3R13_study"},
        {qv::visitedFlag("sceneC1R4b_insideCoop"), "mapC1R4b_insideCoop"},
        {qv::visitedFlag("sceneC2R13_study"), "mapC2R13_study"},
        {qv::pedestalScene("Orange"), "scene_pedestalOrange"},
        {qv::turnedOnKey("Orange"), "Orange_turnedOn"},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.built, c.want);
    // Both sides are plain character pointers, so this compares addresses, not text: the same name
    // asked for twice must give the very same lasting string.
    EXPECT_EQ(qv::Twin{2}.key("R1_x"), qv::Twin{2}.key("R1_x")) << "one lasting name per text";
    EXPECT_EQ(qv::Twin{2}.pick(1, 5), 1);
    EXPECT_EQ(qv::Twin{3}.pick(1, 5), 5);
}

TEST_F(Kit, ChapterTwinsKeepKeysOfTheirOwn) {
    goTo(kTwin2);
    EXPECT_EQ(keyOnDisk("mapC2R9_kitTwin"), Value(1));
    EXPECT_EQ(keyOnDisk("C2R9_shelf"), Value(1));
    // Changed before chapter three is entered, so a key shared by the twins would show up below as
    // 1 where 0 is expected.
    setKey("C2R9_door", 1);
    goTo(kTwin3);
    EXPECT_EQ(keyOnDisk("mapC3R9_kitTwin"), Value(1));
    EXPECT_EQ(keyOnDisk("C3R9_door"), Value(0)) << "chapter three starts from its own default";
    EXPECT_EQ(keyOnDisk("C3R9_shelf"), Value(5));
    EXPECT_EQ(keyOnDisk("C2R9_door"), Value(1));
    EXPECT_EQ(keyOnDisk(qv::kKeyCurrentScene), Value(kTwin3));
}

TEST_F(Kit, ARoomOfTapExitsAndDoorwaysShowsNoArrow) {
    goTo(kDoorways);
    EXPECT_EQ(arrowsShown(), 0);
    press(50, 160);
    EXPECT_EQ(arrowsShown(), 0) << "a doorway has no arrow to light";
    EXPECT_EQ(current(), kDoorways);
    audio().takePlayed();
    release(60, 170);
    EXPECT_TRUE(sounded(audio().takePlayed(), qv::transitionSoundFile(qv::Indoors)));
    EXPECT_EQ(current(), kNext);
}

TEST_F(Kit, ATouchSpotTakesEveryPhaseAndASpotThatDoesNothingStillConsumesTheTap) {
    goTo(kDoorways);
    press(250, 50);
    release(250, 50);
    EXPECT_EQ(floorSaw, (std::vector<std::string>{"began", "ended"}));
    tap(250, 50);
    EXPECT_EQ(taps["under the rug"], 0) << "the spot on top takes the tap though it does nothing";
    EXPECT_EQ(current(), kDoorways);
}

TEST_F(Kit, APedestalLinkToAUnitNotBuiltYetSaysSoAndTheRoomStays) {
    goTo(kDoorways);
    tapSpot("pedestal link");
    EXPECT_TRUE(saidOnConsole("no scene named \"scene_pedestalOrange\""));
    EXPECT_FALSE(fg().touchMarker->visible);
    // Waits as long as a cross-fade would take, to be sure that no late change follows the failed
    // one.
    step(600);
    EXPECT_EQ(current(), kDoorways);
    EXPECT_TRUE(engine().input().liveTapSpot("pedestal link")) << "the room still takes taps";
}

class KitWithPedestal : public Kit {
protected:
    void beforeStart() override {
        // Has to come before the base call, which reads the flag while registering the scenes.
        withPedestal = true;
        Kit::beforeStart();
    }
};

TEST_F(KitWithPedestal, APedestalLinkWalksToItsUnitAtOnce) {
    goTo(kDoorways);
    step(600);
    audio().takePlayed();
    tapSpot("pedestal link");
    EXPECT_TRUE(sounded(audio().takePlayed(), qv::transitionSoundFile(qv::Outdoors)));
    step(0);
    EXPECT_EQ(current(), qv::scene::pedestalOrange);
    EXPECT_FALSE(engine().scenes().changing()) << "no effect: the unit shows at once";
}

TEST_F(Kit, TheLitBackgroundFollowsTheUnitsKeyOnlyAtOne) {
    const struct {
        const char* what;
        Value v;
        const char* shows;
    } cases[] = {{"off", 0, "images3/rooms/kitPorch.jpg"},
                 {"on", 1, "images3/rooms/kitPorchOrange.jpg"},
                 {"text", "1", "images3/rooms/kitPorch.jpg"},
                 {"fraction", 0.5, "images3/rooms/kitPorch.jpg"}};
    goTo(kDoorways);
    // Here the default comes from the shared key table: the unit itself has not been visited, yet
    // its key is on disk as 0.
    EXPECT_EQ(keyOnDisk("Orange_turnedOn"), Value(0)) << "the room writes the unit's default";
    goTo(kNext);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setKey("Orange_turnedOn", c.v);
        goTo(kDoorways);
        // The room is built anew on each visit, so the pointer is fetched again every round. The
        // cast holds because kDoorways is registered as a KitRoom.
        auto* r = static_cast<KitRoom*>(engine().scenes().scene(kDoorways));
        EXPECT_EQ(r->lit->path, c.shows);
        // The background is chosen when the room is built, so the room must be left before the
        // next value can have an effect.
        goTo(kNext);
    }
}

TEST_F(Kit, APreloadKeptUntilEnteredIsBuiltOnceHoweverOftenItsRoomIsLeft) {
    goTo(kKeeper);
    ASSERT_TRUE(engine().scenes().isLoaded(kKept));
    // Each return to the keeper runs its entered step and asks for the preload again; the build
    // count must stay at 1 all the same.
    for (int round = 0; round < 2; ++round) {
        goTo(kNext);
        settle();
        EXPECT_TRUE(engine().scenes().isLoaded(kKept)) << "it waits while the player walks elsewhere";
        goTo(kKeeper);
        settle();
    }
    EXPECT_EQ(taps["kept built"], 1);
    act([&] { engine().scenes().change(kKept); });
    settle();
    EXPECT_EQ(taps["kept built"], 1) << "entering only shows it";
    // The one arrow is that of the kept scene's back spot, drawn on entering and not when it was
    // preloaded.
    EXPECT_EQ(arrowsShown(), 1);
    tapSpot("back");
    settle();
    EXPECT_EQ(current(), kKeeper);
    EXPECT_EQ(taps["kept built"], 2) << "coming back from it loads it afresh";
}

// --- a kill at any moment of an action -----------------------------------------------------------

struct KillCase {
    const char* what;
    const char* spot;
    const char* key;
    const char* table;  // "pockets" or "clues"
    const char* name;
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.what; }

class KillDuring : public Kit, public ::testing::WithParamInterface<KillCase> {
protected:
    // The action's key and its rows as a start on that folder would find them.
    OnDisk at(const std::filesystem::path& folder) {
        // Reads the folder the way a start of the game would, so a copy taken in mid-action is
        // judged by what the player would find.
        const qv::test::StartView v = qv::test::startView(folder);
        const KillCase& c = GetParam();
        return {v.key(c.key), std::string(c.table) == "pockets" ? v.held(c.name) : v.pages(c.name)};
    }
    // The copies go to a folder of their own, apart from the game's, so that making them does not
    // disturb what is being copied.
    qv::test::DataDir scratch;
};

// A kill before any durable file event of the action leaves it undone or done, never a mix: the
// row and the key change at one commit, before the save file is written.
TEST_P(KillDuring, LeavesTheActionUndoneOrDone) {
    const KillCase& c = GetParam();
    goTo(kRoom);
    // The rope is fetched before the first reading, as picking it up writes to disk too and is not
    // part of the action under test.
    if (std::string(c.spot) == "trunk") hold("rope");
    const OnDisk before = at(dir.path);
    std::vector<std::filesystem::path> moments;
    {
        // Copies the folder at the durable file events while it is alive. The block confines that
        // to the single tap, so neither the setup before nor the readings after add moments.
        qv::test::FolderMoments copies(dir.path, scratch.path);
        tapSpot(c.spot);
        moments = copies.copies();
    }
    const OnDisk after = at(dir.path);
    ASSERT_NE(before.key, after.key);  // the action did happen
    ASSERT_NE(before.rows, after.rows);
    ASSERT_FALSE(moments.empty());
    int done = 0;
    for (std::size_t i = 0; i < moments.size(); ++i) {
        const OnDisk seen = at(moments[i]);
        // Both halves must match the same side. For the pickup, before is key 1 with 0 rows and
        // after is key 0 with 1 row. Key 0 with 0 rows would mean the item is lost, and key 1 with
        // 1 row that it can be had twice.
        const bool undone = seen.key == before.key && seen.rows == before.rows;
        const bool whole = seen.key == after.key && seen.rows == after.rows;
        EXPECT_TRUE(undone || whole) << "moment " << i << ": key " << seen.key.literal() << ", rows " << seen.rows;
        done += whole;
    }
    // The save file is written after the commit: the last moments are the action done.
    EXPECT_GT(done, 0);
    EXPECT_EQ(at(moments.back()).key, after.key);
}

INSTANTIATE_TEST_SUITE_P(Kit, KillDuring,
                         ::testing::Values(KillCase{"pickup", "shade", "T_shadeHere", "pockets", "lamp shade"},
                                           KillCase{"lock", "trunk", "T_trunkOpen", "pockets", "rope"},
                                           KillCase{"clue", "page", "T_pageGiven", "clues", kClue}),
                         [](const ::testing::TestParamInfo<KillCase>& p) { return std::string(p.param.what); });

// --- a disk that fills up or turns read-only in the middle of an action -------------------------

struct FullDiskCase {
    const char* what;
    int error;          // ENOSPC or EROFS, from one durable file event of the action on
    KillCase action;
    const char* refused;  // the one console line of a refused action
};
void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.what; }

class FullDisk : public Kit, public ::testing::WithParamInterface<FullDiskCase> {
protected:
    // The action's key and rows as the running game sees them, and as a start would read them.
    OnDisk inGame() {
        const KillCase& c = GetParam().action;
        const std::string sql = std::string("SELECT COUNT(*) FROM ") + c.table + " WHERE " +
                                (std::string(c.table) == "pockets" ? "item" : "clue") + " = '" + c.name + "';";
        // The name is pasted into the SQL between single quotes, so the name in a case must not
        // contain one itself.
        return {qv::myData.get(c.key), qv::db.count(sql)};
    }
    OnDisk atStart() {
        const KillCase& c = GetParam().action;
        const qv::test::StartView v = qv::test::startView(dir.path);
        return {v.key(c.key), std::string(c.table) == "pockets" ? v.held(c.name) : v.pages(c.name)};
    }
    void prepare() {
        // Runs before the measured action in the first pass and in each later round, always with
        // the same steps, so that the action makes the same file events each time.
        goTo(kRoom);
        if (std::string(GetParam().action.spot) == "trunk") hold("rope");
    }
    // A fresh first launch on an empty folder.
    void startAfresh() {
        // The game is closed before its folder is emptied, so no file is removed while it is still
        // open and nothing is written back afterwards.
        quit();
        for (const auto& e : std::filesystem::directory_iterator(dir.path)) std::filesystem::remove_all(e.path());
        launch();
    }
    static bool same(const OnDisk& a, const OnDisk& b) { return a.key == b.key && a.rows == b.rows; }
};

// Whichever durable file event of the action is the first the disk refuses, the action is
// refused whole (with its one console line) or done whole, in the game and, after the disk
// has room again and the game starts anew, on disk alike.
TEST_P(FullDisk, RefusesTheActionWholeOrDoesItWhole) {
    const FullDiskCase& c = GetParam();
    prepare();
    const OnDisk before = inGame();
    // This first pass runs on a working disk to learn two things: how the finished action looks,
    // and how many durable file events it makes. The loop then makes the disk fail from each of
    // these events in turn.
    const std::uint64_t start = qv::file_events::count();
    tapSpot(c.action.spot);
    step(100);
    const OnDisk after = inGame();
    const std::uint64_t events = qv::file_events::count() - start;
    ASSERT_FALSE(same(before, after));
    ASSERT_GT(events, 3u);
    int refusals = 0, dones = 0;
    for (std::uint64_t n = 1; n <= events; ++n) {
        SCOPED_TRACE("the disk refuses file event " + std::to_string(n) + " of " + std::to_string(events) + " on");
        startAfresh();
        // The setup needs a working disk, so the failure is switched on only after it, just ahead
        // of the tap.
        prepare();
        // Drops what the start and the setup wrote, so the lines counted below belong to the
        // action.
        consoleLines.clear();
        qv::file_events::failFrom(n, c.error);
        tapSpot(c.action.spot);
        step(100);
        // The rows as the game reads them once the disk has room again (SQLite plays back what
        // a refused commit left in its journal only then).
        qv::file_events::failFrom(0, 0);
        const OnDisk seen = inGame();
        const bool refused = same(seen, before), done = same(seen, after);
        EXPECT_TRUE(refused || done) << "key " << seen.key.literal() << ", rows " << seen.rows;
        int lines = 0;
        for (const auto& l : consoleLines) lines += l.find(c.refused) != std::string::npos;
        // A refused action reports exactly once, and one that was done reports no refusal, even if
        // the disk failed later on while the save file was being written.
        EXPECT_EQ(lines, refused ? 1 : 0);
        refusals += refused;
        dones += done;
        // With room again, a new start finds what the game showed.
        quit();
        // The folder is kept this time, unlike in startAfresh, so the new start reads what the
        // failed round left behind.
        launch();
        const OnDisk restarted = inGame();
        EXPECT_TRUE(same(restarted, seen)) << "after a restart: key " << restarted.key.literal() << ", rows "
                                           << restarted.rows;
    }
    // The disk refused the commit itself at the first events, and only the save file's at the last.
    EXPECT_GT(refusals, 0);
    EXPECT_GT(dones, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kit, FullDisk,
    ::testing::Values(
        FullDiskCase{"pickupOnAFullDisk", ENOSPC, {"pickup", "shade", "T_shadeHere", "pockets", "lamp shade"},
                     "backpack: \"lamp shade\" was not added"},
        FullDiskCase{"lockOnAFullDisk", ENOSPC, {"lock", "trunk", "T_trunkOpen", "pockets", "rope"},
                     "room: the lock was not opened"},
        FullDiskCase{"pageOnAFullDisk", ENOSPC, {"clue", "page", "T_pageGiven", "clues", kClue},
                     "notepad: \"clue 7\" was not added"},
        FullDiskCase{"lockOnAReadOnlyDisk", EROFS, {"lock", "trunk", "T_trunkOpen", "pockets", "rope"},
                     "room: the lock was not opened"}),
    [](const ::testing::TestParamInfo<FullDiskCase>& p) { return std::string(p.param.what); });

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
    // The range 1 to 4 with 1 as the fallback: 2 and 3 are kept, while 0, 7, -2, 1.5 and any text
    // come out as 1.
    EXPECT_EQ(shade.state(1, 4, 1), c.state);
    EXPECT_EQ(shade.is(1), c.isOne);
    EXPECT_EQ(shade.is(0), c.isZero);

    goTo(kRoom);
    tapSpot("page");
    // Only a key that is exactly 0 gives the page. A damaged one gives none, since the player may
    // have it already.
    EXPECT_EQ(rowsOnDisk("clues", "clue", kClue), c.isZero ? 1 : 0);
    tapSpot("shade");
    // Here only the number 0 means taken; whatever else the key holds, the player still gets the
    // shade.
    EXPECT_EQ(rowsOnDisk("pockets", "item", "lamp shade"), c.isZero ? 0 : 1);
    // Comes last because an open trunk walks out of the room and takes the other spots with it. No
    // rope is held here, so any key but 0 counts as open.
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
    // A key of exactly 1 is trusted even with the rope in hand: the tap walks on and the rope is
    // not used up. The other values, 0 included, take the path of opening the lock.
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
    // The helper hold() already put one shade in the backpack. A sound key of 1 still hands out
    // the room's own, which makes two; 0 says taken, and a damaged key gives way to the one held,
    // so both leave one.
    EXPECT_EQ(rowsOnDisk("pockets", "item", "lamp shade"), c.isOne ? 2 : 1);
}

// A number counts by its value, not its form: 1.0 is 1, whereas the text "1" is not. The state
// column is 1 for zero too, as 0 lies below the range that starts at 1. 1e300 is far too large for
// a whole number and must fall back like the rest.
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
