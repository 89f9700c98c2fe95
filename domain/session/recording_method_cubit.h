#pragma once

#include "domain/core/ondrel_cubit.h"
#include "domain/library/recording_method.h"

#include <memory>

namespace ondrel {

// Where the user's choice of recording method is kept (the preference "recording_method").
class RecordingMethodPreferences
{
public:
    virtual ~RecordingMethodPreferences() = default;

    // `streaming` when nothing is stored.
    virtual RecordingMethod getRecordingMethod() const = 0;
    // Starts the write.
    virtual void saveRecordingMethod(RecordingMethod method) = 0;
};

struct RecordingMethodState
{
    RecordingMethod method = RecordingMethod::streaming;

    bool operator==(const RecordingMethodState&) const = default;
};

// Shows the stored recording method and switches it.
class RecordingMethodCubit final : public OndrelCubit<RecordingMethodState>
{
public:
    // Starts at `streaming`, then emits the stored method.
    explicit RecordingMethodCubit(std::shared_ptr<RecordingMethodPreferences> preferences);

    // Stores the other method and emits what the store then holds.
    void toggleRecordingMethod();

private:
    std::shared_ptr<RecordingMethodPreferences> m_preferences;
};

} // namespace ondrel
