#pragma once

#include "shell/screen.h"

namespace qv {

inline constexpr const char* kSceneLoading = "loading";

// The card shown on the way from the notepad to a map or hint book: it goes on at once to
// the scene named by Globals.loadNext.
class Loading : public Screen {
public:
    Loading() : Screen({.showsBackpack = true}) {}

private:
    void build(Group& view) override;
    void onEnter() override;
};

}  // namespace qv
