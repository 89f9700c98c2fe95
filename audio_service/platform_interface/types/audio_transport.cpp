#include "audio_service/platform_interface/types/audio_transport.h"

#include "domain/core/enum_table.h"

namespace ondrel::audio {

namespace {

constexpr EnumTable<AudioTransport, 16> kTransportNames{{
    {AudioTransport::builtIn, "builtIn"},
    {AudioTransport::usb, "usb"},
    {AudioTransport::bluetooth, "bluetooth"},
    {AudioTransport::bluetoothLE, "bluetoothLE"},
    {AudioTransport::aggregate, "aggregate"},
    {AudioTransport::virtual_, "virtual"},
    {AudioTransport::airPlay, "airPlay"},
    {AudioTransport::hdmi, "hdmi"},
    {AudioTransport::displayPort, "displayPort"},
    {AudioTransport::pci, "pci"},
    {AudioTransport::fireWire, "fireWire"},
    {AudioTransport::thunderbolt, "thunderbolt"},
    {AudioTransport::continuityCapture, "continuityCapture"},
    {AudioTransport::continuityCaptureWired, "continuityCaptureWired"},
    {AudioTransport::continuityCaptureWireless, "continuityCaptureWireless"},
    {AudioTransport::unknown, "unknown"},
}};

} // namespace

QString audioTransportName(AudioTransport transport)
{
    return enumToText(kTransportNames, transport);
}

AudioTransport audioTransportFromName(const std::optional<QString>& name)
{
    if (!name) {
        return AudioTransport::unknown;
    }
    return enumFromText(kTransportNames, *name).value_or(AudioTransport::unknown);
}

} // namespace ondrel::audio
