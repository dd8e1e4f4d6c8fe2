// The true node chosen in the display options ("o") of a running orrery: the listing's node moves
// to it, and choosing again brings the mean node back.
#include "testsupport/program_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string nodeRow(const std::string& listing) {
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);)
        if (line.find("Nodo Norte") != std::string::npos) return line;
    return {};
}

TEST(TrueNodeOption, TheListingsNodeFollowsTheChoice) {
    const testsupport::WorkingDirectory directory("true_node");
    const testsupport::ProgramRun run = directory.run(
        testsupport::orreryProgram,
        "{PgDn}d{snap mean}or{Esc}d{snap true}or{Esc}d{snap mean_again}{Esc}S");
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string mean = nodeRow(directory.text("mean.txt"));
    const std::string trueNode = nodeRow(directory.text("true.txt"));
    ASSERT_FALSE(mean.empty());
    ASSERT_FALSE(trueNode.empty());
    EXPECT_NE(trueNode, mean);
    EXPECT_EQ(nodeRow(directory.text("mean_again.txt")), mean);
}

}  // namespace
