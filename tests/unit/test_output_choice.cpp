/*
 * Tests the choices behind where the alarm rings and how loud, on plain Output values with no
 * sound server: ringOutputs picks output names from a list and the default output's name, raiseFor
 * decides whether to unmute and what volume to set, isQuiet marks outputs muted or below
 * kRingFloor, and stillAsSet tells whether a volume set earlier has been left as it was. The
 * fixtures are built by output() from a name, a form factor and a bus string.
 */
#include "media/output_choice.h"
#include "test_main.h"

#include <QtTest>

using namespace tocsinet;

namespace {

// Outputs as laptops and their devices name themselves to the sound server.
Output output(const char* name, const char* formFactor, const char* bus)
{
    Output out;
    out.name = name;
    out.formFactor = formFactor;
    out.bus = bus;
    return out;
}

const Output kSpeakers = output("speakers", "internal", "pci");
// No form factor, only a "platform" bus; the headphones row shows the bus alone marks it as
// built-in.
const Output kSocSpeakers = output("soc", "", "platform");
const Output kHeadset = output("bt-headset", "headset", "bluetooth");
const Output kUsbCard = output("usb-dac", "", "usb");
const Output kHeadphones = output("jack", "headphone", "pci");
// Empty form factor and bus: neither built-in nor a personal device.
const Output kHdmi = output("hdmi", "", "");

} // namespace

// Where the ring plays, and what it changes on the output that carries it.
class TestOutputChoice : public QObject {
    Q_OBJECT
private slots:
    void ringOutputs_data();
    void ringOutputs();
    void raise_data();
    void raise();
    void stillAsSet_data();
    void stillAsSet();
};

void TestOutputChoice::ringOutputs_data()
{
    QTest::addColumn<std::vector<Output>>("outputs");
    QTest::addColumn<QString>("defaultName");
    QTest::addColumn<QStringList>("ringsOn");
    // The default rings first; when it is a headset, USB card or headphones, the built-in output
    // is added after it, while a built-in or screen output as default rings alone.
    QTest::newRow("speakers alone") << std::vector{kSpeakers} << "speakers" << QStringList{"speakers"};
    QTest::newRow("bluetooth headset as default, speakers beside")
        << std::vector{kSpeakers, kHeadset} << "bt-headset" << QStringList{"bt-headset", "speakers"};
    QTest::newRow("USB card as default") << std::vector{kUsbCard, kSpeakers} << "usb-dac"
                                         << QStringList{"usb-dac", "speakers"};
    QTest::newRow("headphones as default, built-in told by its bus")
        << std::vector{kHeadphones, kSocSpeakers} << "jack" << QStringList{"jack", "soc"};
    QTest::newRow("speakers as default, headset beside") << std::vector{kHeadset, kSpeakers} << "speakers"
                                                         << QStringList{"speakers"};
    QTest::newRow("headset with no built-in output") << std::vector{kHeadset, kHdmi} << "bt-headset"
                                                     << QStringList{"bt-headset"};
    QTest::newRow("a screen's output as default") << std::vector{kHdmi, kSpeakers} << "hdmi" << QStringList{"hdmi"};
    // With the default name not in the list, the built-in speakers ring; with none of those, the
    // first output listed.
    QTest::newRow("default gone: the speakers") << std::vector{kHeadset, kSpeakers} << "gone"
                                                << QStringList{"speakers"};
    QTest::newRow("default gone, no speakers: the first") << std::vector{kHdmi, kHeadset} << ""
                                                          << QStringList{"hdmi"};
    QTest::newRow("no outputs") << std::vector<Output>{} << "speakers" << QStringList{};
}

void TestOutputChoice::ringOutputs()
{
    QFETCH(std::vector<Output>, outputs);
    QFETCH(QString, defaultName);
    QFETCH(QStringList, ringsOn);
    QStringList names;
    for (const std::string& name : tocsinet::ringOutputs(outputs, defaultName.toStdString()))
        names << QString::fromStdString(name);
    QCOMPARE(names, ringsOn);
}

void TestOutputChoice::raise_data()
{
    constexpr uint32_t full = Output::kFull;
    QTest::addColumn<bool>("muted");
    QTest::addColumn<uint32_t>("volume");
    // -1 becomes std::nullopt in raise, for an output not known at arming time.
    QTest::addColumn<int>("armedAt"); // -1: not known
    QTest::addColumn<bool>("unmute");
    QTest::addColumn<int>("raisedTo"); // -1: left
    // Muted and turned down to a tenth after arming at full: unmute and go back to full.
    QTest::newRow("muted and at a tenth after arming at full")
        << true << full / 10 << int(full) << true << int(full);
    QTest::newRow("as armed") << false << full * 7 / 10 << int(full * 7 / 10) << false << -1;
    // Armed at a tenth, which is below kRingFloor, so the volume is raised to the floor rather
    // than left as armed.
    QTest::newRow("armed quiet: the floor") << false << full / 10 << int(full / 10) << false << int(kRingFloor);
    QTest::newRow("muted only") << true << full << int(full) << true << -1;
    // A volume higher now than at arming is never lowered.
    QTest::newRow("louder than at arming stays") << false << full << int(full / 2) << false << -1;
    // An arming volume above kFull is restored as it was, not capped at full.
    QTest::newRow("armed above full: back to it") << false << full / 4 << int(full * 3 / 2) << false
                                                  << int(full * 3 / 2);
    // With no arming volume known, a fifth of full still counts as quiet and is raised to the
    // floor, so kRingFloor lies above full / 5 and at or below seven tenths.
    QTest::newRow("new since arming, quiet: the floor") << false << full / 5 << -1 << false << int(kRingFloor);
}

void TestOutputChoice::raise()
{
    QFETCH(bool, muted);
    QFETCH(uint32_t, volume);
    QFETCH(int, armedAt);
    QFETCH(bool, unmute);
    QFETCH(int, raisedTo);
    Output now = kSpeakers;
    now.muted = muted;
    now.volume = volume;
    const Raise raise = raiseFor(now, armedAt < 0 ? std::nullopt : std::optional<uint32_t>(uint32_t(armedAt)));
    QCOMPARE(raise.unmute, unmute);
    QCOMPARE(raise.volume.has_value(), raisedTo >= 0);
    if (raisedTo >= 0)
        QCOMPARE(*raise.volume, uint32_t(raisedTo));
    // The same rows check isQuiet: muted, or any volume under kRingFloor.
    QCOMPARE(isQuiet(now), muted || volume < kRingFloor);
}

void TestOutputChoice::stillAsSet_data()
{
    QTest::addColumn<bool>("muted");
    QTest::addColumn<uint32_t>("volume");
    QTest::addColumn<bool>("stands");
    QTest::newRow("as set") << false << Output::kFull << true;
    // The server rounding the volume by 300 still counts as the volume that was set, while six
    // tenths of full does not.
    QTest::newRow("rounded by the server") << false << Output::kFull - 300 << true;
    QTest::newRow("turned down by the user") << false << Output::kFull * 6 / 10 << false;
    QTest::newRow("muted by the user") << true << Output::kFull << false;
}

void TestOutputChoice::stillAsSet()
{
    QFETCH(bool, muted);
    QFETCH(uint32_t, volume);
    QFETCH(bool, stands);
    Output now = kSpeakers;
    now.muted = muted;
    now.volume = volume;
    // The volume compared against is kFull, the one each row takes as set earlier.
    QCOMPARE(tocsinet::stillAsSet(now, Output::kFull), stands);
}

TOCSINET_TEST_GUILESS_MAIN(TestOutputChoice)
#include "test_output_choice.moc"
