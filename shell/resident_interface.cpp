#include "shell/resident_interface.h"

#include "chartdata/prompts.h"
#include "chartdata/settings.h"
#include "platform/codepage.h"
#include "platform/platform.h"
#include "shell/chart_slots.h"
#include "shell/command_loop.h"
#include "shell/screen_keeper.h"
#include "shell/shell_state.h"

namespace shell {

namespace {

class Resident final : public extended::ResidentInterface {
public:
    int version() const override { return extended::residentInterfaceVersion; }

    std::string cp437(std::string_view utf8) const override { return platform::cp437(utf8); }

    void textMode() override { shell::textMode(); }
    void graphicsMode() override { shell::graphicsMode(); }
    bool textScreenShowing() const override { return loopState().textScreen; }
    void restoreScreen() override { restoreKeptScreen(); }
    void showStatus(std::string_view cp437Text) override { chartdata::showStatus(cp437Text); }

    std::uint8_t readKey() override { return platform::host().keyboard().readKey(); }
    bool keyPressed() override { return platform::host().keyboard().keyPressed(); }

    bool cancelled() const override { return chartdata::promptState().cancelled; }
    void setCancelled(bool cancelled) override { chartdata::promptState().cancelled = cancelled; }

    char previousCommand() const override { return loopState().previous; }

    std::string_view baseName() const override { return chartdata::settings().baseName; }
    extended::HomePlace homePlace() const override {
        const auto& home = chartdata::settings().homePlace;
        return {home.latitude, home.longitude, home.third, home.name};
    }
    std::span<std::uint8_t> workBuffer() override { return shellState().workBuffer; }

    void defaultChart(extended::BirthFields& fields) override {
        chartdata::BirthRecord record;
        chartdata::defaultChart(record);
        if (const auto& home = chartdata::settings().homePlace; !home.name.empty()) {
            record.place = home.name.substr(0, chartdata::maxNameLength);
            record.latitude = home.latitude;
            record.longitude = home.longitude;
        }
        fields = fieldsOf(record);
    }
};

}  // namespace

extended::ResidentInterface& residentInterface() {
    static Resident resident;
    return resident;
}

}  // namespace shell
