#pragma once
#include <QByteArray>
#include <QColor>
#include <QRect>
#include <initializer_list>
#include <utility>
#include <vector>

// Small metafiles written record by record, for the picture loader tests.
namespace fixtures {

inline void put16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

inline void put32(QByteArray& out, uint32_t value)
{
    put16(out, int(value & 0xFFFF));
    put16(out, int(value >> 16));
}

inline uint32_t colorRef(QColor c)
{
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

// An enhanced metafile width × height pixels (at 96 dpi) that fills each rectangle with its colour
// and leaves the rest undrawn.
using Fills = std::vector<std::pair<QRect, QColor>>;

inline QByteArray makeEmf(int width, int height, const Fills& fills)
{
    QByteArray records;
    int count = 0;
    uint32_t handle = 1;
    const auto record = [&](uint32_t type, std::initializer_list<uint32_t> values) {
        put32(records, type);
        put32(records, uint32_t(8 + 4 * values.size()));
        for (uint32_t v : values)
            put32(records, v);
        ++count;
    };
    record(37, {0x80000008});  // select the stock null pen
    for (const auto& [rect, color] : fills) {
        record(39, {handle, 0, colorRef(color), 0});  // solid brush
        record(37, {handle});
        // The rectangle is drawn without its right and bottom edges.
        record(43, {uint32_t(rect.left()), uint32_t(rect.top()), uint32_t(rect.right() + 2), uint32_t(rect.bottom() + 2)});
        ++handle;
    }
    record(14, {0, 16, 20});  // end of file

    QByteArray out;
    const int headerSize = 108;
    put32(out, 1);
    put32(out, headerSize);
    for (int v : {0, 0, width - 1, height - 1})  // bounds, device pixels
        put32(out, uint32_t(v));
    for (int v : {0, 0, width * 2540 / 96, height * 2540 / 96})  // frame, 0.01 mm
        put32(out, uint32_t(v));
    put32(out, 0x464D4520);
    put32(out, 0x10000);
    put32(out, uint32_t(headerSize + records.size()));
    put32(out, uint32_t(count + 1));
    put16(out, int(handle));
    put16(out, 0);
    for (uint32_t v : {0u, 0u, 0u, 1024u, 768u, 271u, 203u, 0u, 0u, 0u, 271000u, 203000u})
        put32(out, v);
    out.append(records);
    return out;
}

// A placeable Windows metafile width × height pixels: its logical units are pixels (96 per inch).
inline QByteArray makeWmf(int width, int height, const Fills& fills,
                          bool placeable = true)
{
    QByteArray records;
    int objects = 0;
    int largest = 0;
    const auto record = [&](int function, std::initializer_list<int> words) {
        put32(records, uint32_t(3 + words.size()));
        put16(records, function);
        for (int w : words)
            put16(records, w);
        largest = std::max(largest, int(3 + words.size()));
    };
    if (!placeable) {
        record(0x020B, {0, 0});            // window origin
        record(0x020C, {height, width});   // window extent
    }
    record(0x02FA, {5, 0, 0, 0, 0});  // null pen
    record(0x012D, {0});
    objects = 1;
    for (const auto& [rect, color] : fills) {
        const uint32_t c = colorRef(color);
        record(0x02FC, {0, int(c & 0xFFFF), int(c >> 16), 0});  // solid brush in the first free slot
        record(0x012D, {objects});
        record(0x041B, {rect.bottom() + 2, rect.right() + 2, rect.top(), rect.left()});
        record(0x01F0, {objects});
    }
    objects += 1;
    record(0x0000, {});

    QByteArray out;
    if (placeable) {
        put32(out, 0x9AC6CDD7);
        put16(out, 0);
        for (int v : {0, 0, width, height, 96})
            put16(out, v);
        put32(out, 0);
        int checksum = 0;
        for (int i = 0; i < 20; i += 2)
            checksum ^= uint8_t(out[i]) | (uint8_t(out[i + 1]) << 8);
        put16(out, checksum);
    }
    put16(out, 1);
    put16(out, 9);
    put16(out, 0x0300);
    put32(out, uint32_t(9 + records.size() / 2));
    put16(out, objects);
    put32(out, uint32_t(largest));
    put16(out, 0);
    out.append(records);
    return out;
}

}  // namespace fixtures
