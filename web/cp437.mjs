// Code page 437, the DOS character set of the records: its 256 glyphs as
// Unicode, so that a name reads on the page as TESSMORA shows it.

const LOW = "\u0000☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
const HIGH = "⌂ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌" +
  "█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";

export function fromCp437(bytes) {
  return Array.from(bytes, (byte) => byte < 0x20 ? LOW[byte] : byte < 0x7f ? String.fromCharCode(byte) :
    HIGH[byte - 0x7f]).join("");
}
