#include "tests/support/simulated_pc_fixture.h"

#include <algorithm>
#include <cstdio>

#include "launcher/score_record.h"

namespace {

constexpr std::size_t kRecord = launcher::kScoreRecordLength;

std::string Visible(std::string_view bytes) {
    std::string shown;
    for (unsigned char byte : bytes) {
        if (byte >= 32 && byte < 127) {
            shown += static_cast<char>(byte);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return shown;
}

}  // namespace

void SimulatedPcTest::SetUp() {
    pc.Reset();
}

std::string SimulatedPcTest::Records(std::initializer_list<std::string_view> texts) {
    std::string records;
    for (std::string_view text : texts) {
        EXPECT_LE(text.size(), kRecord) << "longer than a record: " << text;
        std::string record(text.substr(0, kRecord));
        record.resize(kRecord, ' ');
        records += record;
    }
    return records;
}

::testing::AssertionResult SimulatedPcTest::RecordFileIs(std::string_view expected) const {
    std::string actual = pc.ReadRecordFile();
    for (std::size_t start = 0; start < std::max(actual.size(), expected.size());
         start += kRecord) {
        std::string_view want = expected.substr(std::min(start, expected.size()), kRecord);
        std::string_view got =
            std::string_view(actual).substr(std::min(start, actual.size()), kRecord);
        if (want != got) {
            return ::testing::AssertionFailure()
                   << "record " << start / kRecord + 1 << " differs (file " << actual.size()
                   << " bytes, expected " << expected.size() << ")\n  expected: [" << Visible(want)
                   << "]\n  actual:   [" << Visible(got) << "]";
        }
    }
    return ::testing::AssertionSuccess();
}

bool SimulatedPcTest::Shows(const sim::Screen& screen, std::string_view text) {
    for (int row = 1; row <= screen.rows; ++row) {
        if (screen.line(row).find(text) != std::string::npos) return true;
    }
    return false;
}

const sim::Screen& SimulatedPcTest::ScreenAt(std::string_view event, int occurrence) const {
    static const sim::Screen kNoScreen;
    const sim::Snapshot* snapshot = pc.FindSnapshot(event, occurrence);
    if (snapshot == nullptr) {
        ADD_FAILURE() << "no snapshot \"" << event << "\" number " << occurrence;
        return kNoScreen;
    }
    return snapshot->screen;
}
