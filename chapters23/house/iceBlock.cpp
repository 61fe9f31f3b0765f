// The block of ice, close (chapter two): the axe chops it open in a short animation, and then
// the crank handle and the cryptex come out one tap at a time. The axe is kept.
#include "chapters23/house/rules/iceBlock.h"
#include "shell/bag.h"
#include "shell/names.h"
#include "shell/room.h"
#include "shell/textWindow.h"
#include "shell/timers.h"

namespace qv {
namespace {

using ice_block::Answer;
using ice_block::Hand;
using ice_block::Ice;

class IceBlock final : public Room {
public:
    IceBlock()
        : Room({.visited = "mapC2R5_cellar", .resume = Resume::Room, .resumeRoom = scene::C2R5_cellar, .fog = 0,
                .ghosts = 0}) {}

private:
    Sound chopSound = sound("audio/sounds/woodChop.wav");
    SavedKey iceChopped{"C2R5_iceChopped", 0};
    SavedKey crankInIce{"C2R5_crankInIce", 1};
    SavedKey cryptexInIce{"C2R5_cryptexInIce", 1};

    // This visit's chop: started or not, and its counters.
    bool chopStarted = false;
    ice_block::Chop chop;
    Ref<Picture> block, axe;

    // Only a 0 says the block is whole or an item gone: a damaged key leaves the item to be had.
    Ice ice() const { return ice_block::ice({iceChopped.flag(true), crankInIce.flag(true), cryptexInIce.flag(true)}); }

    void build(Group& view) override {
        block = background(view, ice_block::closeUpPicture(ice()));
        axe = picture(view, ice_block::axePicture(1), 480, 320, centre(240, 160), false);
        onTap(view, "block", {120, 40, 260, 240}, [this] { tapBlock(); });
        backSpot(view, scene::C2R5_cellar);
        pipeAnimation = [this] { chopTick(); };
    }

    // The kit cancels the pending tick and empties `animationTimer`; the routine goes with it.
    void onExit() override { pipeAnimation = nullptr; }

    static Hand hand() {
        if (emptyHand()) return Hand::Empty;
        return holding(item::axe) ? Hand::Axe : Hand::Other;
    }

    void tapBlock() {
        switch (ice_block::answer(ice(), chopStarted, hand())) {
        case Answer::Chop:
            chopStarted = true;
            bagMoveScene();  // the hand empties; the axe stays in the backpack
            pipeAnimation();  // the first tick at once
            say({"You use the axe to chop the ice, revealing two objects.", 1});
            play({&chopSound});
            break;
        case Answer::Refuse: setInfoText("wrong"); break;
        case Answer::Frozen: say({"You can see something frozen in the ice.", 2}); break;
        case Answer::Nothing: break;
        case Answer::TakeCrank:
            take({.key = &crankInIce,
                  .item = item::crankHandle,
                  .showTaken = [this] { block->setPath(ice_block::closeUpPicture(Ice::CrankTaken)); },
                  .line = {"You pull some sort of medal crank from out of the ice.", 0}});
            break;
        case Answer::TakeCryptex:
            take({.key = &cryptexInIce,
                  .item = kItemCryptex,
                  .showTaken = [this] { block->setPath(ice_block::closeUpPicture(Ice::Empty)); },
                  .line = {"You pry something out of the ice that looks like a cryptex puzzle tube.", 0}});
            break;
        case Answer::NothingLeft: say({"There's nothing left in the ice.", 1}); break;
        }
    }

    // One tick of the chop: the next axe frame in front, or the block's next stage covering it.
    void chopTick() {
        const ice_block::Tick t = ice_block::tick(chop);
        axe->setPath(ice_block::axePicture(t.axeFrame));
        axe->visible = true;
        if (t.blockStage) {
            block->setPath(ice_block::stagePicture(t.blockStage));
            axe->visible = false;
        }
        if (t.last) {
            iceChopped = 1;
            return;
        }
        after(animationTimer, ice_block::kTickMs, [] {
            if (pipeAnimation) pipeAnimation();
        });
    }
};

}  // namespace
QUORVANE_SCENE(scene::C2R5b_iceBlock, IceBlock);
}  // namespace qv
