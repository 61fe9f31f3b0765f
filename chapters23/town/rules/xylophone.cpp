/*
 * Judges a touch by the hand at its start, then records the bar at its release and compares the
 * latest strikes with two tunes.
 */
#include "chapters23/town/rules/xylophone.h"

#include "shell/names.h"

namespace qv::xylophone {

namespace {

// Appends the digit, keeping only the latest `keep` of them.
void record(std::string& strikes, int bar, std::size_t keep) {
    strikes.push_back(static_cast<char>('0' + bar));
    // Drops the oldest digits: with keep 3, "123" and bar 4 leave "234".
    if (strikes.size() > keep) strikes.erase(0, strikes.size() - keep);
}

}  // namespace

Hand hand(std::string_view inHand) {
    if (inHand == item::woodenMallet) return Hand::Mallet;
    if (inHand == "blank") return Hand::Empty;
    return Hand::Other;
}

Down Bars::down(Hand h) {
    // Remembered for release, which counts no strike without it.
    mallet_ = h == Hand::Mallet;
    switch (h) {
    case Hand::Mallet: return Down::Strike;
    case Hand::Other: return Down::Refuse;
    case Hand::Empty: break;
    }
    return Down::NeedMallet;
}

bool Bars::release(int bar) {
    if (!mallet_ || bar < 1 || bar > kBars) return false;
    record(latest_, bar, kLatest);
    record(counted_, bar, kCounted);
    // Whole strings are compared, so too few strikes never match.
    return latest_ == kTune || counted_ == kCountedTune;
}

}  // namespace qv::xylophone
