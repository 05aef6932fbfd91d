/*
 * Checks how HidrawTransport lists hidraw nodes and opens them, using a small sysfs tree built in
 * a scratch folder instead of the machine's own. SysfsTree writes attribute files and symbolic
 * links shaped like the kernel's. The fixture owns the scratch folder and points a transport's
 * sysfs root at it, while node paths are reported under /dev. The enumeration tests trace where
 * vendor, product, version and feature length come from, and how broken or missing entries are
 * reported. Other tests check the exact error text of failed opens and feature requests, the udev
 * rule hint given when a node may not be opened, and that the rule file matches the compiled rule
 * lines.
 */
#include "device/linux/hidraw_transport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <sstream>
#include <vector>

#include "device/clock.h"
#include "device/device_link.h"
#include "device/linux/scratch_folder.h"
#include "device/linux/udev_rule.h"
#include "support/mouse_descriptor.h"

namespace zelt {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// Feature length 8.
using test_support::kMouseReportDescriptor;
// A keyboard-style descriptor with no feature report.
const Bytes kNoFeatureDescriptor = {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x75,
                                    0x08, 0x95, 0x08, 0x81, 0x02, 0xC0};

// A small sysfs tree in a scratch folder, laid out as the kernel lays it out: the class entries
// and each node's `device` are symbolic links into devices/.
class SysfsTree {
 public:
  // All paths given to the methods below are relative to this root.
  explicit SysfsTree(fs::path root) : root_(std::move(root)) {}

  void Write(const fs::path& relative, std::string_view text) {
    Bytes bytes(text.begin(), text.end());
    WriteBytes(relative, bytes);
  }
  // Creates any missing parent folders first, so callers never make folders themselves. The file
  // is written in binary and replaces an earlier file of the same name.
  void WriteBytes(const fs::path& relative, std::span<const std::uint8_t> bytes) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // Writes the three attributes the transport reads from a USB device folder. Each value ends with
  // a newline, as sysfs attribute files do.
  void UsbDevice(const fs::path& relative, std::string_view vendor, std::string_view product,
                 std::string_view release) {
    Write(relative / "idVendor", std::string(vendor) + "\n");
    Write(relative / "idProduct", std::string(product) + "\n");
    Write(relative / "bcdDevice", std::string(release) + "\n");
  }
  // The HID_ID value has the form bus:vendor:product with eight hex digits per id. The report
  // descriptor is stored byte for byte for the transport to measure the feature length.
  void HidDevice(const fs::path& relative, std::string_view hid_id,
                 std::span<const std::uint8_t> descriptor) {
    Write(relative / "uevent",
          "DRIVER=hid-generic\nHID_ID=" + std::string(hid_id) + "\nHID_NAME=Test\nHID_UNIQ=\n");
    WriteBytes(relative / "report_descriptor", descriptor);
  }
  // A hidraw node below the HID device at `hid_relative`, listed in class/hidraw.
  void Hidraw(const std::string& name, const fs::path& hid_relative) {
    const fs::path node = hid_relative / "hidraw" / name;
    fs::create_directories(root_ / node);
    // From hid/hidraw/<name>/device, the path "../.." resolves back to the HID device folder,
    // which is where the transport continues its search upward.
    fs::create_symlink("../..", root_ / node / "device");
    fs::create_directories(root_ / "class" / "hidraw");
    // From class/hidraw, "../.." climbs back to the root, so the link resolves to the node folder
    // below devices/.
    fs::create_symlink(fs::path("../..") / node, root_ / "class" / "hidraw" / name);
  }

 private:
  fs::path root_;
};

class HidrawTransportTest : public ::testing::Test {
 protected:
  // Only class/ is made here, not class/hidraw, so a fresh fixture is a machine with no hidraw
  // class folder at all.
  void SetUp() override { fs::create_directories(scratch_.path() / "class"); }

  std::vector<HidInterfaceInfo> EnumerateOrFail() {
    // Node paths are built from the "/dev" folder and the node name. Nothing under /dev is
    // touched, so enumeration works without real nodes.
    HidrawTransport transport(scratch_.path(), "/dev");
    auto list = transport.Enumerate();
    // A failure is recorded but an empty list is returned, so the calling test continues and fails
    // on its own size check.
    EXPECT_TRUE(list) << (list ? "" : list.error().Text());
    return list.value_or(std::vector<HidInterfaceInfo>{});
  }

  ScratchFolder scratch_;
  // Declared after scratch_, so the folder already exists when the tree takes its path.
  SysfsTree tree_{scratch_.path()};
};

const fs::path kUsbDevice = "devices/pci0000:00/0000:00:14.0/usb1/1-2";
// The HID device sits below interface 1-2:1.1 of the USB device. The transport has to climb past
// the interface to reach idVendor, idProduct and bcdDevice.
const fs::path kUsbHid = kUsbDevice / "1-2:1.1/0003:2E7A:08A0.0002";

TEST_F(HidrawTransportTest, ReadsIdsAndReleaseFromTheUsbParentAndLengthFromTheDescriptor) {
  // The release "0104" is read as hex, which gives the expected version 0x0104.
  tree_.UsbDevice(kUsbDevice, "2e7a", "08a0", "0104");
  tree_.Write(kUsbDevice / "1-2:1.1/bInterfaceNumber", "01\n");
  tree_.HidDevice(kUsbHid, "0003:00002E7A:000008A0", kMouseReportDescriptor);
  // The input node's version differs: the USB release number wins.
  tree_.Write(kUsbHid / "input/input9/id/version", "0111\n");
  tree_.Hidraw("hidraw3", kUsbHid);

  auto list = EnumerateOrFail();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].path, "/dev/hidraw3");
  EXPECT_EQ(list[0].vendor_id, 0x2E7A);
  EXPECT_EQ(list[0].product_id, 0x08A0);
  EXPECT_EQ(list[0].version, 0x0104);
  EXPECT_EQ(list[0].feature_length, 8);
}

// The version cannot come from bcdDevice here, because no folder above the HID device has one.
TEST_F(HidrawTransportTest, TakesTheInputNodeVersionWhenThereIsNoUsbParent) {
  // A device created through uhid: USB bus in its id, but no USB device above it.
  const fs::path hid = "devices/virtual/misc/uhid/0003:2E7A:08A0.0005";
  tree_.HidDevice(hid, "0003:00002E7A:000008A0", kMouseReportDescriptor);
  tree_.Write(hid / "input/input12/id/version", "0104\n");
  tree_.Hidraw("hidraw0", hid);

  auto list = EnumerateOrFail();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].vendor_id, 0x2E7A);
  EXPECT_EQ(list[0].product_id, 0x08A0);
  EXPECT_EQ(list[0].version, 0x0104);
  EXPECT_EQ(list[0].feature_length, 8);
}

// Bus 0005 in HID_ID marks the device as not USB. The adapter's 8087/0a2b and release must not be
// taken, even though the adapter is a USB device higher up the same path. Ids come from HID_ID and
// the version from the input node instead.
TEST_F(HidrawTransportTest, IgnoresTheUsbAdapterAboveABluetoothDevice) {
  const fs::path adapter = "devices/pci0000:00/0000:00:14.0/usb1/1-5";
  tree_.UsbDevice(adapter, "8087", "0a2b", "0001");
  const fs::path hid = adapter / "1-5:1.0/bluetooth/hci0/hci0:256/0005:046D:B016.0004";
  tree_.HidDevice(hid, "0005:0000046D:0000B016", kNoFeatureDescriptor);
  tree_.Write(hid / "input/input20/id/version", "0032\n");
  tree_.Hidraw("hidraw1", hid);

  auto list = EnumerateOrFail();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].vendor_id, 0x046D);
  EXPECT_EQ(list[0].product_id, 0xB016);
  EXPECT_EQ(list[0].version, 0x0032);
  // The descriptor has no feature report, so the length is 0.
  EXPECT_EQ(list[0].feature_length, 0);
}

// The numeric order puts hidraw2, hidraw7 and hidraw10 in that order, where a plain string sort
// would put hidraw10 first. Nodes whose details cannot be read still appear, with every field
// zero, and only names made of "hidraw" followed by digits count as nodes.
TEST_F(HidrawTransportTest, ListsUnreadableInterfacesWithZerosInNumericOrder) {
  // hidraw10: fine. hidraw2: its HID device lost its descriptor and has a garbled uevent.
  // hidraw7: its device link leads nowhere. "hidrawx" and "other" are not nodes.
  tree_.UsbDevice(kUsbDevice, "2e7a", "08a0", "0104");
  tree_.HidDevice(kUsbHid, "0003:00002E7A:000008A0", kMouseReportDescriptor);
  tree_.Hidraw("hidraw10", kUsbHid);
  const fs::path broken = "devices/virtual/misc/uhid/0003:1234:5678.0009";
  tree_.Write(broken / "uevent", "HID_ID=zz\n");
  tree_.Hidraw("hidraw2", broken);
  // The link points to a target that does not exist, so following it fails.
  fs::create_symlink("../../devices/gone/hidraw/hidraw7", scratch_.path() / "class/hidraw/hidraw7");
  fs::create_directories(scratch_.path() / "class/hidraw/hidrawx");
  fs::create_directories(scratch_.path() / "class/hidraw/other");

  auto list = EnumerateOrFail();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].path, "/dev/hidraw2");
  EXPECT_EQ(list[1].path, "/dev/hidraw7");
  EXPECT_EQ(list[2].path, "/dev/hidraw10");
  for (int i : {0, 1}) {
    EXPECT_EQ(list[i].vendor_id, 0) << i;
    EXPECT_EQ(list[i].product_id, 0) << i;
    EXPECT_EQ(list[i].version, 0) << i;
    EXPECT_EQ(list[i].feature_length, 0) << i;
  }
  EXPECT_EQ(list[2].feature_length, 8);
}

TEST_F(HidrawTransportTest, AMachineWithoutHidrawNodesHasAnEmptyList) {
  // The missing folder counts as no nodes, not as an error.
  EXPECT_TRUE(EnumerateOrFail().empty());  // no class folder at all
  fs::create_directories(scratch_.path() / "class/hidraw");
  EXPECT_TRUE(EnumerateOrFail().empty());  // an empty one
}

TEST_F(HidrawTransportTest, CannotListWithoutSysfs) {
  // The error text must name the sysfs root that could not be found, here the path ending in
  // "missing".
  HidrawTransport transport(scratch_.path() / "missing");
  const auto missing = transport.Enumerate();
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().Text().find("missing"), std::string::npos) << missing.error().Text();

  // A class folder that cannot be read as a folder.
  tree_.Write("class/hidraw", "not a folder");
  HidrawTransport unreadable(scratch_.path());
  const auto unlisted = unreadable.Enumerate();
  ASSERT_FALSE(unlisted);
  EXPECT_NE(unlisted.error().Text().find("opendir"), std::string::npos) << unlisted.error().Text();
}

// What opening the mouse says when its node, listed in the fixture tree, may not be opened by
// this user. Runs in a child process that gives up root first, since root may open anything.
std::string OpenMouseAsAnotherUser(const fs::path& sysfs, const fs::path& dev) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    // The group is dropped before the user, because once the process is no longer root it may no
    // longer change its group. Exit codes 2 and 3 are not examined by the parent, which only uses
    // the text it receives.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(2);
    HidrawTransport transport(sysfs, dev);
    SteadyClock clock;
    // No driver transport is given, so only the mouse path is exercised.
    DeviceLink link(transport, nullptr, clock);
    const Status opened = link.OpenMouse();
    const std::string text = opened ? "opened" : opened.error().Text();
    const bool written =
        ::write(pipe_ends[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    _exit(written ? 0 : 3);
  }
  ::close(pipe_ends[1]);
  std::string text;
  char buffer[512];
  // Reads until end of file, which comes once the child has exited and its write end is closed.
  for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return text;
}

TEST_F(HidrawTransportTest, AMouseNodeThatMayNotBeOpenedGivesTheCommandThatInstallsTheRule) {
  tree_.UsbDevice(kUsbDevice, "2e7a", "08a0", "0104");
  tree_.HidDevice(kUsbHid, "0003:00002E7A:000008A0", kMouseReportDescriptor);
  tree_.Hidraw("hidraw3", kUsbHid);
  ScratchFolder dev;
  // The node as the kernel makes it without the rule: root's alone.
  std::ofstream(dev.path() / "hidraw3") << "";
  ASSERT_EQ(::chmod((dev.path() / "hidraw3").c_str(), 0600), 0);
  // Everything else may be read by anyone, as in sysfs and /dev.
  ASSERT_EQ(::chmod(dev.path().c_str(), 0755), 0);
  // Both folders must be searchable by the other user, so that the open fails on the node's own
  // mode rather than on the path leading to it.
  ASSERT_EQ(::chmod(scratch_.path().c_str(), 0755), 0);

  const std::string said = OpenMouseAsAnotherUser(scratch_.path(), dev.path());
  // The error text must begin with the failed call and its error, then continue with the hint
  // naming the udev rule and the full command that installs it.
  EXPECT_NE(said.find("open " + (dev.path() / "hidraw3").string() + ": Permission denied; "),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("udev rule"), std::string::npos) << said;
  EXPECT_NE(said.find(UdevRuleInstallCommand()), std::string::npos) << said;
}

TEST(UdevRule, TheInstallCommandWritesTheRuleFileOfTheSourceTree) {
  // ZELT_SOURCE_DIR points the test at the checked-in rule file, not an installed copy.
  std::ifstream file(fs::path(ZELT_SOURCE_DIR) / "res/linux" / std::string(kUdevRuleFileName));
  ASSERT_TRUE(file);
  std::vector<std::string> rules;
  for (std::string line; std::getline(file, line);) {
    // Blank lines and comment lines are skipped. Every remaining line must match kUdevRuleLines,
    // in the same order and with the same count.
    if (!line.empty() && line[0] != '#') rules.push_back(line);
  }
  ASSERT_EQ(rules.size(), std::size(kUdevRuleLines));
  for (std::size_t i = 0; i < rules.size(); ++i) EXPECT_EQ(rules[i], kUdevRuleLines[i]);
  // Never world-writable: access comes through the seat.
  EXPECT_EQ(UdevRuleInstallCommand().find("0666"), std::string::npos);
  EXPECT_NE(UdevRuleInstallCommand().find("TAG+=\"uaccess\""), std::string::npos);
}

// Runs against the real machine and passes with zero nodes. It only requires that enumeration
// succeeds and that every path lies under /dev/hidraw.
TEST(HidrawTransport, EnumeratesThisMachineWithoutFailing) {
  HidrawTransport transport;
  auto list = transport.Enumerate();
  ASSERT_TRUE(list) << list.error().Text();
  for (const auto& info : *list) EXPECT_TRUE(info.path.starts_with("/dev/hidraw")) << info.path;
}

// Counts the entries of /proc/self/fd. Callers compare only the difference between two counts, so
// any descriptor held by the listing itself cancels out.
int OpenDescriptorCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

TEST(HidrawTransport, NamesTheFailedCallAndItsError) {
  HidrawTransport transport;
  const auto missing = transport.Open("/nonexistent/hidraw9");
  ASSERT_FALSE(missing);
  // The error text is the failed call and its path, a colon, and the system's error message.
  EXPECT_EQ(missing.error().Text(), "open /nonexistent/hidraw9: No such file or directory");

  // A file that is not a hidraw node opens, but refuses the feature requests.
  ScratchFolder scratch;
  const fs::path file = scratch.path() / "hidraw0";
  std::ofstream(file) << "x";
  const int descriptors_before = OpenDescriptorCount();
  {
    auto opened = transport.Open(file.string());
    ASSERT_TRUE(opened) << opened.error().Text();
    HidDevice& device = **opened;
    std::array<std::uint8_t, 8> report{4, 3, 0, 0, 0, 0, 0, 0};
    const Status set = device.SetFeature(report);
    ASSERT_FALSE(set);
    EXPECT_EQ(set.error().Text(),
              "ioctl(HIDIOCSFEATURE) " + file.string() + ": Inappropriate ioctl for device");
    const Status get = device.GetFeature(report);
    ASSERT_FALSE(get);
    EXPECT_EQ(get.error().Text(),
              "ioctl(HIDIOCGFEATURE) " + file.string() + ": Inappropriate ioctl for device");
    // Lengths the request number cannot carry are refused before reaching the kernel.
    std::vector<std::uint8_t> huge(4097);
    const Status too_long = device.GetFeature(huge);
    ASSERT_FALSE(too_long);
    EXPECT_NE(too_long.error().Text().find("length 4097"), std::string::npos);
    // An empty buffer is refused before any ioctl, and its message names the length 0.
    const Status empty = device.SetFeature({});
    ASSERT_FALSE(empty);
    EXPECT_NE(empty.error().Text().find("length 0"), std::string::npos);
    // While the device object lives, it holds exactly one more descriptor than before the open.
    EXPECT_EQ(OpenDescriptorCount(), descriptors_before + 1);
  }
  EXPECT_EQ(OpenDescriptorCount(), descriptors_before);  // closed when destroyed
}

}  // namespace
}  // namespace zelt
