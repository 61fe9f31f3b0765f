#pragma once

#include "engine/core/scene.h"

namespace qv {

inline constexpr const char* kSceneLoading = "loading";

// The card shown on the way from the notepad to a map or hint book: it goes on at once to
// the scene named by Globals.loadNext.
class Loading : public Scene {
public:
    void create(Group& view) override;
    void enter(Group& view) override;
    void exit(Group& view) override;
};

}  // namespace qv
