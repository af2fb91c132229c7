#include "game/screens.h"

#include <array>

#include "game/decimal_text.h"

namespace fruxolin {

namespace {

constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kGreen = 2;
constexpr int kLightGrey = 7;
constexpr int kDarkGrey = 8;
constexpr int kLightGreen = 10;
constexpr int kLightCyan = 11;
constexpr int kLightRed = 12;
constexpr int kLightMagenta = 13;
constexpr int kYellow = 14;
constexpr int kWhite = 15;

constexpr std::uint8_t kPlain = Attribute(kLightGrey, kBlack);
constexpr std::uint8_t kStatus = Attribute(kWhite, kBlue);
constexpr std::uint8_t kStatusNotice = Attribute(kYellow, kBlue);
constexpr std::uint8_t kGround = Attribute(kGreen, kBlack);
constexpr std::uint8_t kBasket = Attribute(kYellow, kBlack);
constexpr std::uint8_t kBox = Attribute(kWhite, kBlue);

struct ItemLook {
    char glyph;
    int colour;
    std::string_view name;
};

ItemLook LookOf(ItemKind kind) {
    switch (kind) {
        case ItemKind::kCherry: return {'\x03', kLightRed, "Kirsche"};     // heart
        case ItemKind::kGrapes: return {'\x05', kLightMagenta, "Traube"};  // club
        case ItemKind::kLemon: return {'\x04', kYellow, "Zitrone"};        // diamond
        case ItemKind::kStar: return {'\x0F', kWhite, "Goldstern"};        // sun
        case ItemKind::kStone: return {'\xFE', kDarkGrey, "Stein"};        // small square
    }
    return {'?', kWhite, ""};
}

constexpr ItemKind kAllKinds[] = {ItemKind::kCherry, ItemKind::kGrapes, ItemKind::kLemon,
                                  ItemKind::kStar, ItemKind::kStone};

constexpr std::string_view kControls =
    "\x1B \x1A  Korb bewegen      Esc  Runde beenden";  // left and right arrows

// Writes the digits of value without leading zeros and returns the column after them.
int WriteNumber(TextScreen& screen, int row, int column, std::uint32_t value,
                std::uint8_t attribute) {
    std::array<char, 10> text{};
    const std::size_t length = FormatDecimal(value, text);
    screen.Write(row, column, {text.data(), length}, attribute);
    return column + static_cast<int>(length);
}

void DrawLegend(TextScreen& screen, int firstRow) {
    int row = firstRow;
    for (ItemKind kind : kAllKinds) {
        const ItemLook look = LookOf(kind);
        const std::uint8_t attribute = Attribute(look.colour, kBlack);
        screen.Put(row, 28, look.glyph, attribute);
        screen.Write(row, 31, look.name, attribute);
        if (kind == ItemKind::kStone) {
            screen.Put(row, 44, '-', attribute);
            WriteNumber(screen, row, 45, kStonePenalty, attribute);
        } else {
            WriteNumber(screen, row, 44, FruitPoints(kind), attribute);
        }
        screen.Write(row, 49, "Punkte", attribute);
        ++row;
    }
}

void DrawClock(TextScreen& screen, int column, std::uint16_t ticksLeft) {
    // 18.2 ticks a second; a started second still counts as left.
    const std::uint32_t seconds = (ticksLeft * 10u + 181) / 182;
    screen.Write(1, column, "Zeit: ", kStatus);
    const int after = WriteNumber(screen, 1, column + 6, seconds / 60, kStatus);
    screen.Put(1, after, ':', kStatus);
    screen.Put(1, after + 1, static_cast<char>('0' + seconds % 60 / 10), kStatus);
    screen.Put(1, after + 2, static_cast<char>('0' + seconds % 10), kStatus);
}

std::string_view NoticeText(Notice notice) {
    switch (notice) {
        case Notice::kNone: return "";
        case Notice::kCaught: return "Lecker! +";
        case Notice::kFactorUp: return "Serie! +";
        case Notice::kStoneHit: return "Autsch! -";
        case Notice::kMissed: return "Daneben!";
    }
    return "";
}

void DrawNotice(TextScreen& screen, int column, const FruitCatch& round) {
    const Notice notice = round.CurrentNotice();
    const std::string_view text = NoticeText(notice);
    screen.Write(1, column, text, kStatusNotice);
    if (notice == Notice::kNone || notice == Notice::kMissed) return;
    WriteNumber(screen, 1, column + static_cast<int>(text.size()), round.LastPoints(),
                kStatusNotice);
}

// A frame of double lines with its inside blanked.
void DrawDoubleBox(TextScreen& screen, int top, int left, int height, int width,
                   std::uint8_t attribute) {
    const int bottom = top + height - 1;
    const int right = left + width - 1;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const bool edgeRow = row == top || row == bottom;
            const bool edgeColumn = column == left || column == right;
            char c = ' ';
            if (edgeRow && edgeColumn) {
                // Corners: upper left, upper right, lower left, lower right.
                c = row == top ? (column == left ? '\xC9' : '\xBB')
                               : (column == left ? '\xC8' : '\xBC');
            } else if (edgeRow) {
                c = '\xCD';  // horizontal double line
            } else if (edgeColumn) {
                c = '\xBA';  // vertical double line
            }
            screen.Put(row, column, c, attribute);
        }
    }
}

void DrawStatus(const FruitCatch& round, TextScreen& screen) {
    screen.FillRow(1, kStatus);
    screen.Write(1, 2, "FRUXOLIN", kStatus);
    screen.Write(1, 14, "Punkte: ", kStatus);
    const std::array<char, 6> score = SixDigitText(round.Score());
    screen.Write(1, 22, {score.data(), score.size()}, kStatus);
    DrawClock(screen, 32, round.TicksLeft());
    screen.Write(1, 46, "Faktor x", kStatus);
    screen.Put(1, 54, static_cast<char>('0' + round.Factor()), kStatus);
    DrawNotice(screen, 60, round);
}

}  // namespace

void DrawTitle(TextScreen& screen) {
    screen.Clear(kPlain);
    screen.WriteCentred(3, "F R U X O L I N", Attribute(kYellow, kBlack));
    screen.WriteCentred(5, "Fang das Obst, bevor es auf den Boden f\x84llt!",  // a umlaut
                        Attribute(kLightGreen, kBlack));
    DrawLegend(screen, 8);
    screen.WriteCentred(
        15, "Jede f\x81nfte Frucht in Folge erh\x94ht den Faktor, bis x3.",  // u, o umlauts
        kPlain);
    screen.WriteCentred(16, "Eine Runde dauert 90 Sekunden.", kPlain);
    screen.WriteCentred(19, kControls, Attribute(kLightCyan, kBlack));
    screen.WriteCentred(22,
                        "Eine Taste dr\x81"
                        "cken, dann geht es los!",  // u umlaut
                        Attribute(kWhite, kBlack));
}

void DrawRound(const FruitCatch& round, TextScreen& screen) {
    screen.Clear(kPlain);
    DrawStatus(round, screen);
    for (const FallingItem& item : round.Items()) {
        const ItemLook look = LookOf(item.kind);
        screen.Put(item.row, item.column, look.glyph, Attribute(look.colour, kBlack));
    }
    for (int column = 1; column <= kScreenColumns; ++column) {
        screen.Put(kBasketRow, column, '\xB0', kGround);  // light shade
    }
    // Box corners and a double line: the basket.
    screen.Write(kBasketRow, round.BasketColumn(), "\xC8\xCD\xCD\xCD\xCD\xCD\xBC", kBasket);
    screen.Write(25, 2, kControls, kPlain);
}

void DrawRoundEnd(std::uint32_t score, TextScreen& screen) {
    DrawDoubleBox(screen, 9, 26, 7, 30, kBox);
    screen.WriteCentred(10, "Spielende!", Attribute(kYellow, kBlue));
    constexpr std::string_view kLabel = "Punkte: ";
    const std::array<char, 6> digits = SixDigitText(score);
    const int column = (kScreenColumns - static_cast<int>(kLabel.size() + digits.size())) / 2 + 1;
    screen.Write(12, column, kLabel, kBox);
    screen.Write(12, column + static_cast<int>(kLabel.size()), {digits.data(), digits.size()},
                 Attribute(kYellow, kBlue));
    screen.WriteCentred(14, "Weiter mit einer Taste", kBox);
}

void DrawMessage(std::string_view message, TextScreen& screen) {
    screen.Clear(kPlain);
    screen.Write(1, 1, message, kPlain);
}

}  // namespace fruxolin
