// The ceiling and roof editors' tests: the editors' program folder with the air-gap table, and
// roof-space lists set by hand.
#pragma once

#include "editor_fixture.h"

#include <filesystem>
#include <vector>

namespace editor_test {

class SlopedEditorTest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        std::filesystem::copy_file(std::filesystem::path(PROGRAM_FOLDER) / "BESTFIT.DAT",
                                   root_ / "BESTFIT.DAT");
    }

    // Makes `zones` share one roof space: each one's ceiling lists them all, in this order.
    void ShareRoofSpace(const std::vector<int>& zones) {
        for (int z : zones) {
            pelmora::SharedZoneList& list = model().ZoneCeilings(z).SharedZones;
            list = {};
            for (std::size_t i = 0; i < zones.size(); ++i) list(static_cast<int>(i) + 1) = zones[i];
        }
    }
};

} // namespace editor_test
