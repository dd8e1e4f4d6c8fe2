// The extended commands' own state and operations.
#pragma once

#include "extended/resident_interface.h"

namespace extended {

class Operations final : public ExtendedOperations {
public:
    int version() const override { return residentInterfaceVersion; }

    void initialise() override {}
    void createConfiguration(std::string_view) override {}
    void fillHomePlace(HomePlace&) override {}
    void graphicsStarted() override {}
    void schemeApplied() override {}
    void titleShown() override {}
    void twoColourChosen() override {}

    void dispatch(char& pending, char& extendedCode) override;

    bool birthDataForm(bool, std::string_view, BirthFields&) override { return false; }
    bool exoticAspectsToggle() override { return false; }
    bool aspectAndHouseChoice() override { return false; }
    bool colourChoice(int) override { return false; }
    bool colourChangeStep() override { return false; }
    bool stepBirthTime(char) override { return false; }
    bool revolutions(char) override { return false; }
    bool genii() override { return false; }
    bool treeOfLife() override { return false; }
    bool worldMap(char, char, bool) override { return false; }
    bool prognosisMenu(char&) override { return false; }
    bool reportInterpreter(std::string_view) override { return false; }
    bool chooseProgram(std::string&, bool&) override { return false; }
    void programNeeds(std::string_view, bool& first, bool& second) override {
        first = second = false;
    }
};

struct ModuleState {
    ResidentInterface* resident = nullptr;
    Operations operations;
};

ModuleState& module();

}  // namespace extended
