#include "launcher/score_record.h"

namespace launcher {

namespace {

constexpr bool IsSkippedSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Far above any six-character score; keeps long texts from overflowing.
constexpr std::int32_t kValueLimit = 999'999'999;

}  // namespace

ScoreRecord BlankRecord() {
    ScoreRecord record;
    record.fill(' ');
    return record;
}

bool IsBlankRecord(const ScoreRecord& record) {
    for (char c : record) {
        if (c != ' ') return false;
    }
    return true;
}

std::int32_t ScoreValue(std::string_view text) {
    std::int32_t value = 0;
    bool negative = false;
    bool signAllowed = true;
    for (char c : text) {
        if (IsSkippedSpace(c)) continue;
        if (signAllowed && (c == '-' || c == '+')) {
            negative = c == '-';
            signAllowed = false;
            continue;
        }
        if (c < '0' || c > '9') break;
        signAllowed = false;
        if (value < kValueLimit / 10)
            value = value * 10 + (c - '0');
        else
            value = kValueLimit;
    }
    return negative ? -value : value;
}

}  // namespace launcher
