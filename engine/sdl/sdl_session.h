#pragma once

#include <cstdint>
#include <string>

namespace qv {

// Keeps SDL (the given subsystems), SDL_image and SDL_ttf set up while any session lives.
// Sessions nest: the last one to go shuts the libraries down.
class SdlSession {
public:
    explicit SdlSession(std::uint32_t subsystems = 0);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // False when a library failed to start; error() then says why.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    std::uint32_t subsystems_ = 0;
    bool held_ = false;  // counted among the library users
    bool ok_ = false;
    std::string error_;
};

}  // namespace qv
