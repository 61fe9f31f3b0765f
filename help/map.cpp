// The chapter maps: the visited rooms' tiles on the chapter's background, a blinking marker on
// the resume scene's tile, one finger to pan, and the close button back to the room with the
// notepad open. `map` is chapter one; `map2` and `map3` read the chapter being played.
#include <array>
#include <vector>

#include "engine/core/engine.h"
#include "help/map_tiles.h"
#include "help/close.h"
#include "help/top_left.h"
#include "shell/database.h"
#include "shell/foreground.h"
#include "shell/game.h"
#include "shell/main.h"
#include "shell/names.h"
#include "shell/notepad.h"
#include "shell/screen.h"

namespace qv {
namespace {

// `Own` is the map's chapter; map2 and map3 follow "currentChapter" while it names 2 or 3.
template <int Own>
class ChapterMap final : public Screen {
public:
    ChapterMap() : Screen({.restoresShell = true}) {}

private:
    int chapter_ = Own;
    help::MapSheet sheet_;
    std::vector<help::MapTile> tiles_;
    Point view_;    // the background's top-left corner on the screen
    Point marker_;  // on the background
    Point grab_;    // finger minus view, from touch-down
    Ref<Picture> background_;
    std::vector<Ref<Picture>> tilePictures_;
    std::array<Ref<Picture>, help::kMarkerFrames> markers_;
    int frame_ = 0;
    TimerRef step_;

    void build(Group& view) override {
        if (Own != 1) {
            const auto played = myData.get(kKeyCurrentChapter).whole();
            if (played == 2 || played == 3) chapter_ = static_cast<int>(*played);
        }
        sheet_ = help::sheetFor(chapter_);
        tiles_ = help::tilesFor(chapter_);
        view_ = {kContentWidth / 2 - sheet_.width / 2, kContentHeight / 2 - sheet_.height / 2};

        background_ = view.picture(chapter_ == 1 ? "images/map/MapBackground.jpg" : "images/map/MapBackground2.jpg",
                                   sheet_.width, sheet_.height);
        const std::string folder = help::tileFolder(chapter_);
        for (const help::MapTile& t : tiles_) {
            Ref<Picture> p = view.picture(folder + std::to_string(t.number) + ".png", help::kTileWidth,
                                          help::tileHeight(t));
            p->visible = help::visited(myData.get(t.flag));
            tilePictures_.push_back(p);
        }
        marker_ = help::markerFor(sheet_, tiles_, myData.get(kKeyCurrentScene).text());
        view_ = help::firstView(sheet_, marker_);

        Ref<Rect> pan = view.hotspot(0, 0, kContentWidth, kContentHeight, "map");
        const DisplayObject* panSelf = pan.get();
        pan->onTouch = [this, panSelf](const Touch& t) { return panTouch(t, panSelf); };
        Ref<Picture> close = picture(view, "images/buttons/Xbutton1.png", 100, 100, 440, 40);
        close->name = "close";
        close->onTap = [](const Tap& t) {
            help::closeToNotepad(t);
            return true;
        };
        for (int k = 0; k < help::kMarkerFrames; ++k)
            markers_[static_cast<std::size_t>(k)] =
                picture(view, help::markerPicture(k + 1), help::kMarkerSize, help::kMarkerSize, 0, 0, false);
        placeAll();
        markerStep();
    }

    void onExit() override {
        step_.cancel();
        for (Ref<Picture>& m : markers_) m.removeAndForget();
    }

    // Tiles and marker follow the background in the same update.
    void placeAll() {
        help::placeTopLeft(*background_, view_.x, view_.y);
        for (std::size_t i = 0; i < tiles_.size(); ++i) {
            const Point at = help::tilePosition(sheet_, tiles_[i]);
            help::placeTopLeft(*tilePictures_[i], view_.x + at.x, view_.y + at.y);
        }
        for (Ref<Picture>& m : markers_) {
            if (!m) continue;
            m->x = view_.x + marker_.x;
            m->y = view_.y + marker_.y;
        }
    }

    bool panTouch(const Touch& t, const DisplayObject* self) {
        if (t.phase == TouchPhase::Began) {
            grab_ = {t.x - view_.x, t.y - view_.y};
            // The drag stays the map's wherever the finger goes.
            Game::current().engine.input().setFocus(self, t.finger);
        } else if (t.phase == TouchPhase::Moved) {
            view_ = help::clampView(sheet_, {t.x - grab_.x, t.y - grab_.y});
            placeAll();
        }
        return true;
    }

    void markerStep() {
        for (Ref<Picture>& m : markers_)
            if (m) m->visible = false;
        if (Ref<Picture>& shown = markers_[static_cast<std::size_t>(frame_)]) shown->visible = true;
        frame_ = (frame_ + 1) % help::kMarkerFrames;
        step_ = after(help::kMarkerStepMs, [this] { markerStep(); });
    }
};

}  // namespace
QUORVANE_SCENE(scene::Map1, ChapterMap<1>);
QUORVANE_SCENE(scene::Map2, ChapterMap<2>);
QUORVANE_SCENE(scene::Map3, ChapterMap<3>);
}  // namespace qv
