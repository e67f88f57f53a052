#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>

#include <cstdint>

// The form in which the program carries its tiles and verse cards: what their JPEG files
// hold, the quantized DCT coefficients of the three colour components, with the entropy
// coding swapped for three byte streams that the resource system's zstd packs well. The
// build writes it (tools/kelvarin-decode) from the committed JPEG files; decode() turns it
// into the very pixels that libjpeg (and so Qt's JPEG reader) gives for those files, with
// the same integer IDCT, chroma upsampling and colour conversion, and no JPEG library.
//
// One picture, all numbers little-endian:
//   u16 width, u16 height                 in pixels; Y at full size, Cb and Cr at half
//                                         the width and half the height (4:2:0)
//   u16 quantization[3][64]               for Y, Cb, Cr, in natural (row-major) order
//   u32 dcBytes, u32 runBytes, u32 acBytes
//   dc stream   per block, components in turn, blocks row by row: the DC coefficient's
//               difference from the previous block's of the component, as a value
//   run stream  per block: for each nonzero AC coefficient in zigzag order, the number
//               of zero coefficients before it (0..62); then EndOfBlock
//   ac stream   the nonzero AC coefficients, as values
// A value is one signed byte (-127..127), or WideValue followed by a signed 16-bit number.
namespace StoredPicture {

inline constexpr int ComponentCount = 3;
inline constexpr int BlockSide = 8;
inline constexpr int CoefficientCount = BlockSide * BlockSide;
inline constexpr std::uint8_t EndOfBlock = 0xFF;
inline constexpr std::uint8_t WideValue = 0x80;
// The bytes before the streams: size, quantization tables, stream lengths.
inline constexpr int HeaderBytes = 4 + ComponentCount * CoefficientCount * 2 + 3 * 4;
// The largest picture either side: the streams of a bigger one are refused unread.
inline constexpr int MaximumSide = 4096;

// Natural (row-major) position of the k-th coefficient in zigzag order.
inline constexpr std::uint8_t ZigzagToNatural[CoefficientCount] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The blocks across and down of component `component` (0 is Y) of a picture.
inline QSize blocks(QSize pictureSize, int component)
{
    const int side = component == 0 ? BlockSide : 2 * BlockSide;
    return {(pictureSize.width() + side - 1) / side, (pictureSize.height() + side - 1) / side};
}

// The size a stored picture declares, or an empty size if it is too short to say.
QSize size(QByteArrayView stored);

// Decodes a stored picture into `pixels`, RGB32 rows `bytesPerLine` apart, which must hold
// size(stored). False, with the pixels in any state, if the data is malformed.
bool decodeInto(QByteArrayView stored, uchar* pixels, qsizetype bytesPerLine);

// The picture as a new RGB32 image; a null image if the data is malformed.
QImage decode(QByteArrayView stored);

} // namespace StoredPicture
