#pragma once

#include <QString>
#include <optional>

namespace ondrel::audio {

enum class AudioTransport {
    builtIn,
    usb,
    bluetooth,
    bluetoothLE,
    aggregate,
    virtual_,
    airPlay,
    hdmi,
    displayPort,
    pci,
    fireWire,
    thunderbolt,
    continuityCapture,
    continuityCaptureWired,
    continuityCaptureWireless,
    unknown,
};

// "builtIn", "usb", ... ("virtual" without the underscore).
QString audioTransportName(AudioTransport transport);
// The value whose name equals `name` exactly (case counts); `unknown` for none or no match.
AudioTransport audioTransportFromName(const std::optional<QString>& name);

} // namespace ondrel::audio
