/*
 * Decides what a tap on the pipe does and what each tick of its removal shows. The caller keeps
 * the count and the started flag; nothing is remembered here.
 */
#include "chapters23/house/rules/pipeRemoval.h"

#include <array>

namespace qv::pipe_removal {

Answer answer(bool keyInSink, bool started, Hand hand) {
    // Without the key in the sink, or once the removal has started, the hand no longer matters.
    if (!keyInSink || started) return Answer::Nothing;
    switch (hand) {
    case Hand::Wrench: return Answer::Remove;
    case Hand::Other: return Answer::Refuse;
    case Hand::Empty: break;
    }
    return Answer::NeedTool;
}

Tick tick(int t) {
    Tick out;
    if (t >= 1 && t <= 5) out.wrenchFrame = t;
    else if (t == 6) out.pipeOff = true;  // the wrench is off the picture while the pipe comes away
    else if (t >= 7 && t <= 9) out.wrenchFrame = t - 1;
    else out.key = true;
    // A count below 1 shows the key and ends at once.
    out.last = t >= kTicks || t < 1;
    return out;
}

const char* wrenchPicture(int frame) {
    static constexpr std::array<const char*, kWrenchFrames> paths = {
        "images2/extraStuff/PipeWrenchAnmtn01.png", "images2/extraStuff/PipeWrenchAnmtn02.png",
        "images2/extraStuff/PipeWrenchAnmtn03.png", "images2/extraStuff/PipeWrenchAnmtn04.png",
        "images2/extraStuff/PipeWrenchAnmtn05.png", "images2/extraStuff/PipeWrenchAnmtn06.png",
        "images2/extraStuff/PipeWrenchAnmtn07.png", "images2/extraStuff/PipeWrenchAnmtn08.png",
    };
    // Holds the number to 1 through kWrenchFrames before it becomes an index.
    const int k = frame < 1 ? 1 : frame > kWrenchFrames ? kWrenchFrames : frame;
    return paths[static_cast<std::size_t>(k - 1)];
}

}  // namespace qv::pipe_removal
