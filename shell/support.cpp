/*
 * Builds a plain-text report and passes it to the platform's mail composer once the player says
 * yes. An alert's answer leads to delivery, which gathers the current facts into a ReportContent,
 * turns that into text, prints it to the console and composes the mail. The text builder works
 * from its arguments alone, so the same content and translator give the same body.
 */
#include "shell/support.h"

#include "engine/core/dialogs.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "shell/bag.h"
#include "shell/config.h"
#include "shell/database.h"
#include "shell/game.h"
#include "shell/language.h"
#include "shell/main.h"
#include "shell/notepad.h"

namespace qv {

namespace {

// Not owned: the object must stay alive until another pointer or null is set here.
const DeviceInfo* deviceOverride = nullptr;

constexpr const char* kUnderline = "________________";
constexpr const char* kStartMarker = "the email start-------------------------------------";
constexpr const char* kEndMarker = "the email end-------------------------------------";
// The setting that holds the recipient of both forms.
constexpr const char* kSupportAddressSetting = "support_address";

constexpr Color kPressedTint{100, 100, 100};
constexpr double kPressedAlpha = 0.8;

DeviceFacts reportedDevice() {
    return deviceOverride ? deviceOverride->facts() : Game::current().platform.device();
}

// The body holds names from the save file and the database: on the console each line shows
// its control characters escaped, and whole.
std::string printableLines(const std::string& text) {
    // Each line is escaped on its own and its break put back afterwards, so the breaks survive as
    // breaks. What follows the last break is added without one: "a\nb" gives two lines and no
    // closing break.
    std::string out;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        out += printable(std::string_view(text).substr(from, end - from), std::string::npos) + "\n";
    return out + printable(std::string_view(text).substr(from), std::string::npos);
}

std::string line(const char* label, const std::string& value) { return std::string("\n     ") + label + value; }

void ask(const char* title, const char* message, std::function<void(bool yes)> then) {
    Game& game = Game::current();
    game.audio.play(soundItemSelect);
    // "Yes" is the first label and answers as button 1; any other number counts as No.
    game.engine.dialogs().show({getTranslation(title), getTranslation(message), {getTranslation("Yes"), getTranslation("No")},
                                [then = std::move(then)](int button) { then(button == 1); }});
}

}  // namespace

void setDeviceInfo(const DeviceInfo* info) { deviceOverride = info; }

std::string supportReportSubject() { return "support - " + Globals.GameName; }

std::string supportReportBody(ReportForm form, const ReportContent& c,
                              const std::function<std::string(const std::string&)>& translate) {
    const bool full = form == ReportForm::Full;
    const std::string underline = kUnderline;
    std::string body;
    // Whole literals, line breaks and leading spaces included, are passed to `translate`, so
    // editing one changes the text that is looked up. The labels and values further down are not
    // translated.
    body += translate("To send a support request, please let us know what the problem is via this email.");
    body += translate("Please include as much detail as possible.\n English if possible please.");
    body += translate("\n Describe your problem between these lines:");
    body += "\n" + underline + "\n\n\n\n\n";
    body += "\n" + underline + "\n";
    body += translate("Do not modify any of the details contained in the section below:");
    // The full form puts two spaces and the store after the name; the short form gives the name
    // alone.
    body += line("Game = ", full ? c.gameName + "  " + c.store : c.gameName);
    body += line("currentScene = ", c.currentScene.value_or("BLANK"));
    body += line("Model = ", c.device.model);
    body += line("OS = ", c.device.platformName);
    body += line("OSVersion = ", c.device.platformVersion);
    body += line("Hardware = ", c.device.architecture);
    body += line("TextureMemoryUsed = ", std::to_string(c.device.textureMemoryUsed));
    body += line("MaxTextureSize = ", std::to_string(c.device.maxTextureSize));
    // The short form closes here with one underline; everything below belongs to the full form.
    if (!full) return body + "\n" + underline + "\n\n";
    body += "\n" + underline + "\n";
    body += "STORED GAME DATA: START\n" + c.storedPairs + "\n\n" + "STORED GAME DATA: END\n";
    body += underline + "\n\n";
    // No break is added before the END marker, so it starts a line of its own only if the list is
    // empty or ends in a line break. The bag's list follows the same rule.
    body += "CLUES: START\n" + c.clues + "CLUES: END\n";
    body += underline + "\n\n";
    body += "BAG CONTENTS: START\n" + c.bag + "BAG CONTENTS: END\n";
    body += underline + "\n\n";
    return body;
}

std::string currentSupportReportBody(ReportForm form) {
    ReportContent c;
    c.gameName = Globals.GameName;
    c.store = Globals.androidAppStore;
    // Testing with `has` first leaves the scene unset when nothing is stored, and the body then
    // shows "BLANK".
    if (myData.has(kKeyCurrentScene)) c.currentScene = myData.get(kKeyCurrentScene).toString();
    c.device = reportedDevice();
    // The lists are gathered for the full form alone, since the short body never reads them.
    if (form == ReportForm::Full) {
        c.storedPairs = myData.allPairs();
        c.clues = getStringOfClues();
        c.bag = getStringOfBag();
    }
    return supportReportBody(form, c, getTranslation);
}

void deliverSupportReport(ReportForm form) {
    Game& game = Game::current();
    const std::string body = currentSupportReportBody(form);
    console(kStartMarker);
    // The console gets the escaped copy, while the mail below takes the body as it was built.
    console(printableLines(body));
    console(kEndMarker);
    const std::string to = setting(game.platform.dataDir(), kSupportAddressSetting);
    if (to.empty()) console("support report: no support address is set, so the mail has no recipient");
    // The composer opens even with an empty recipient; the console line is the only sign of it.
    game.platform.composeMail({to, supportReportSubject(), body});
}

void askForFullSupportReport(const Ref<Picture>& picture) {
    if (picture) {
        picture->tint = kPressedTint;
        picture->alpha = kPressedAlpha;
    }
    // The handle, never the screen: the answer may come after the screen has gone.
    ask("Get Support", "Do you want to send us a bug report?", [picture](bool yes) {
        // The look is restored on either answer, and before delivery starts. An empty handle skips
        // both the tinting and this.
        if (picture) {
            picture->tint = Color{};
            picture->alpha = 1;
        }
        if (yes) deliverSupportReport(ReportForm::Full);
    });
}

void askForShortSupportReport() {
    ask("Support Request", "Do you want to send us a support request?", [](bool yes) {
        if (yes) deliverSupportReport(ReportForm::Short);
    });
}

}  // namespace qv
