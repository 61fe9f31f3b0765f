// The file cabinet in the workshop's work area, chapters two and three, seen close: four drawers
// in one column, three of them locked for good. The third pulls open, and a second tap looks
// into it, where chapter two keeps the wooden mallet and chapter three the spark plug. Tapping
// every drawer in the visit in which the third one opens finds the four-drawers achievement.
#include "chapters23/workshop/rules/fileCabinet.h"
#include "shell/foreground.h"
#include "shell/names.h"
#include "shell/room.h"

namespace qv {
namespace {

// The drawers, top to bottom, in the middle of the cabinet; the third is the wider one.
constexpr Area kTopDrawer{190, 25, 100, 55};
constexpr Area kSecondDrawer{190, 90, 100, 55};
constexpr Area kThirdDrawer{170, 155, 140, 65};
constexpr Area kBottomDrawer{190, 230, 100, 55};
// The item, across the middle of the inside view, clear of the back spot.
constexpr Area kItem{130, 100, 260, 110};

constexpr const char* kAchievement = "zorvek_4Drawers";

// What differs between the chapters: the pictures (chapter two's pulled-out drawer is a small
// picture over the third drawer, chapter three's a full screen; its mallet a picture in the
// middle, chapter three's spark plug a full-screen overlay), the item and its line.
struct Contents {
    const char* cabinet;
    const char* pulledOut;
    double pulledWidth, pulledHeight;
    const char* inside;
    const char* itemPicture;
    double itemWidth, itemHeight;
    const char* item;
    const char* line;
};
constexpr Contents kChapterTwo{"images2/closeUps/C2R19b_fileCab.jpg",
                               "images2/closeUps/C2R19b_fileCabB.jpg",
                               150, 75,
                               "images2/closeUps/C2R19b_fileCabC.jpg",
                               "images2/closeUps/C2R19b_mallet.jpg",
                               200, 90,
                               item::woodenMallet, "You picked up a little wooden mallet."};
constexpr Contents kChapterThree{"images3/closeUps/C3R19b_fileCab.jpg",
                                 "images3/closeUps/C3R19b_fileCabB.jpg",
                                 480, 320,
                                 "images3/closeUps/C3R19b_fileCabC.jpg",
                                 "images3/closeUps/C3R19b_sparkPlug.png",
                                 480, 320,
                                 item::sparkPlug, "You found a spark plug."};

class FileCabinet final : public Room {
public:
    explicit FileCabinet(Twin t)
        : Room({.visited = t.visited("R19_warehouseWorkArea"),
                .resume = Resume::Room,
                .resumeRoom = t.scene("R19_warehouseWorkArea"),
                .fog = 0,
                .ghosts = 0}),
          twin(t) {}

private:
    Twin twin;
    const Contents& contents = twin.pick(kChapterTwo, kChapterThree);
    SavedKey drawerOpen{twin.key("R19b_drawerOpen"), 0};
    SavedKey zoomedIn{twin.key("R19b_ZoomedIn"), 0};
    // Chapter three keeps the name for its spark plug.
    SavedKey itemInDrawer{twin.key("R19b_malletInDrawer"), 1};
    Sound rattle = sound("audio/sounds/trunkOpen.wav");
    Sound opens = sound("audio/sounds/puzzleOpen.wav");

    filecab::Visit visit;  // this visit's drawers, never saved
    Ref<Picture> cabinet, pulledOut, inside, itemShown;
    Ref<Rect> drawers[4];
    Ref<Rect> itemSpot;

    Pickup item() { return {.key = &itemInDrawer, .item = contents.item, .line = {contents.line, 0}}; }

    filecab::View view() const { return filecab::viewOf(drawerOpen.is(1), zoomedIn.is(1)); }

    void build(Group& view) override {
        const filecab::View shows = this->view();
        const bool in = shows == filecab::View::Inside;
        const bool lying = lies(item());
        cabinet = background(view, contents.cabinet);
        cabinet->visible = !in;
        pulledOut = picture(view, contents.pulledOut, contents.pulledWidth, contents.pulledHeight,
                            twin.pick(centre(kThirdDrawer.centreX(), kThirdDrawer.centreY() + 5), centre(240, 160)),
                            shows == filecab::View::PulledOut);
        inside = picture(view, contents.inside, 480, 320, centre(240, 160), in);
        itemShown =
            picture(view, contents.itemPicture, contents.itemWidth, contents.itemHeight, centre(240, 160), in && lying);

        backSpot(view, twin.scene("R19_warehouseWorkArea"));
        drawers[0] = onTap(view, "top drawer", kTopDrawer,
                           [this] { tap(filecab::Drawer::Top, "The top drawer is locked."); });
        drawers[1] = onTap(view, "second drawer", kSecondDrawer,
                           [this] { tap(filecab::Drawer::Second, "That drawer is locked."); });
        drawers[2] = onTap(view, "third drawer", kThirdDrawer, [this] { tap(filecab::Drawer::Third, nullptr); });
        drawers[3] = onTap(view, "bottom drawer", kBottomDrawer,
                           [this] { tap(filecab::Drawer::Bottom, "The bottom drawer is locked."); });
        for (Ref<Rect>& d : drawers) d->hitTestable = !in;

        // Built not reacting; it wakes with the inside view while the item lies there.
        itemSpot = spot(view, "item", kItem);
        itemSpot->hitTestable = in && lying;
        onTap(*itemSpot, "item", [this] {
            Pickup p = item();
            p.showTaken = [this] {
                itemShown->visible = false;
                itemSpot->hitTestable = false;
            };
            if (lies(p)) take(p);
        });
    }

    // A drawer's tap; `line` is what a locked one says. No drawer looks at the hand.
    void tap(filecab::Drawer d, const char* line) {
        const filecab::Answer a = filecab::answer(d, view());
        switch (a) {
        case filecab::Answer::Rattle:
            play({&rattle});
            say({line, 1});
            break;
        case filecab::Answer::OpenThird:
            play({&opens});
            drawerOpen = 1;
            pulledOut->visible = true;
            break;
        case filecab::Answer::LookInside:
            zoomedIn = 1;
            cabinet->visible = false;
            pulledOut->visible = false;
            inside->visible = true;
            for (Ref<Rect>& r : drawers) r->hitTestable = false;
            if (lies(item())) {
                itemShown->visible = true;
                itemSpot->hitTestable = true;
            }
            return;
        case filecab::Answer::Nothing:
            return;
        }
        count(d, a);
    }

    // The achievement test, after each counting tap; makeSparkle alone decides whether anything
    // shows or is stored.
    void count(filecab::Drawer d, filecab::Answer a) {
        visit.count(d, a);
        if (filecab::reports(a, visit)) makeSparkle(kAchievement, 240, 160);
    }
};

}  // namespace
QUORVANE_TWINS(scene::C2R19b_fileCab, scene::C3R19b_fileCab, FileCabinet);
}  // namespace qv
