#include "domain/library/recording_method.h"

#include "domain/library/enum_text_form.h"

namespace ondrel {

QString recordingMethodStoredText(RecordingMethod method)
{
    return enumTextForm("RecordingMethod", kRecordingMethodNames, method);
}

RecordingMethod recordingMethodFromStoredText(const std::optional<QString>& text)
{
    return text && text->contains(u"recording") ? RecordingMethod::recording
                                                : RecordingMethod::streaming;
}

} // namespace ondrel
