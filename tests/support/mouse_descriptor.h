#pragma once
// The report descriptor of a mouse as the tests present it to the descriptor parser, to the
// hidraw transport through a made-up sysfs tree, and to the kernel through uhid: a five-button
// mouse with wheel (report 1) followed by a vendor collection with one 7-byte feature report 4,
// as gaming mice present themselves. Its feature reports are 8 bytes long with the report id.

#include <array>
#include <cstdint>

namespace zelt::test_support {

inline constexpr auto kMouseReportDescriptor = std::to_array<std::uint8_t>({
    0x05, 0x01,              // Usage Page (Generic Desktop)
    0x09, 0x02,              // Usage (Mouse)
    0xA1, 0x01,              // Collection (Application)
    0x85, 0x01,              //   Report ID (1)
    0x09, 0x01,              //   Usage (Pointer)
    0xA1, 0x00,              //   Collection (Physical)
    0x05, 0x09,              //     Usage Page (Button)
    0x19, 0x01, 0x29, 0x05,  //     Usage Minimum (1), Usage Maximum (5)
    0x15, 0x00, 0x25, 0x01,  //     Logical Minimum (0), Logical Maximum (1)
    0x95, 0x05, 0x75, 0x01,  //     Report Count (5), Report Size (1)
    0x81, 0x02,              //     Input (Data, Variable, Absolute)
    0x95, 0x01, 0x75, 0x03,  //     Report Count (1), Report Size (3)
    0x81, 0x01,              //     Input (Constant): padding
    0x05, 0x01,              //     Usage Page (Generic Desktop)
    0x09, 0x30, 0x09, 0x31,  //     Usage (X), Usage (Y)
    0x16, 0x01, 0x80,        //     Logical Minimum (-32767)
    0x26, 0xFF, 0x7F,        //     Logical Maximum (32767)
    0x75, 0x10, 0x95, 0x02,  //     Report Size (16), Report Count (2)
    0x81, 0x06,              //     Input (Data, Variable, Relative)
    0x09, 0x38,              //     Usage (Wheel)
    0x15, 0x81, 0x25, 0x7F,  //     Logical Minimum (-127), Logical Maximum (127)
    0x75, 0x08, 0x95, 0x01,  //     Report Size (8), Report Count (1)
    0x81, 0x06,              //     Input (Data, Variable, Relative)
    0xC0,                    //   End Collection
    0xC0,                    // End Collection
    0x06, 0x00, 0xFF,        // Usage Page (Vendor 0xFF00)
    0x09, 0x01,              // Usage (1)
    0xA1, 0x01,              // Collection (Application)
    0x85, 0x04,              //   Report ID (4)
    0x09, 0x02,              //   Usage (2)
    0x15, 0x00,              //   Logical Minimum (0)
    0x26, 0xFF, 0x00,        //   Logical Maximum (255)
    0x75, 0x08, 0x95, 0x07,  //   Report Size (8), Report Count (7)
    0xB1, 0x02,              //   Feature (Data, Variable, Absolute)
    0xC0,                    // End Collection
});

}  // namespace zelt::test_support
