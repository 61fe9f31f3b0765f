#pragma once

// The support report: a plain-text mail to the support address, in a full form (the main
// menu: device facts, the stored pairs, the clue pages and the backpack) and a short form
// (device facts only). Each form asks first with an alert.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/display.h"
#include "engine/core/platform.h"
#include "engine/core/ref.h"

namespace qv {

enum class ReportForm : std::uint8_t { Full, Short };

// Where the device facts of a report come from: the desktop's own, or a fixed stand-in.
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    virtual DeviceFacts facts() const = 0;
};

// Always the same facts, so that a report's text can be compared whole.
class FixedDeviceInfo final : public DeviceInfo {
public:
    explicit FixedDeviceInfo(DeviceFacts f) : facts_(std::move(f)) {}
    DeviceFacts facts() const override { return facts_; }

private:
    DeviceFacts facts_;
};

// Put `info` in place of the platform's facts for every later report; null gives them back.
void setDeviceInfo(const DeviceInfo* info);

// Everything a report's body is made of.
struct ReportContent {
    std::string gameName;                     // title and version
    std::string store;                        // the store the build targets
    std::optional<std::string> currentScene;  // the resume scene, if one is stored
    DeviceFacts device;
    std::string storedPairs;  // the save store's listing
    std::string clues;        // one clue name a line
    std::string bag;          // one item name a line
};

// The body of a report; `translate` turns the explanatory sentences into the player's language.
std::string supportReportBody(ReportForm form, const ReportContent& content,
                              const std::function<std::string(const std::string&)>& translate);
// "support - " and the game's title and version.
std::string supportReportSubject();

// The body as the running game would send it now.
std::string currentSupportReportBody(ReportForm form);
// Print the body between its markers and hand the mail to the composer.
void deliverSupportReport(ReportForm form);

// The main menu's question: the click, `picture` tinted until the answer, the alert, and the
// full form on Yes. The picture may be gone by the time the answer comes.
void askForFullSupportReport(const Ref<Picture>& picture);
// The rate-us screen's question: the click, the alert, the short form on Yes.
void askForShortSupportReport();

}  // namespace qv
