#include "domain/session/recording_method_cubit.h"

namespace ondrel {

RecordingMethodCubit::RecordingMethodCubit(std::shared_ptr<RecordingMethodPreferences> preferences)
    : OndrelCubit(RecordingMethodState{}), m_preferences(std::move(preferences))
{
    RecordingMethodState state;
    state.method = m_preferences->getRecordingMethod();
    emitState(state);
}

void RecordingMethodCubit::toggleRecordingMethod()
{
    const RecordingMethod stored = m_preferences->getRecordingMethod();
    m_preferences->saveRecordingMethod(stored == RecordingMethod::recording
                                           ? RecordingMethod::streaming
                                           : RecordingMethod::recording);
    RecordingMethodState state;
    state.method = m_preferences->getRecordingMethod();
    emitState(state);
}

} // namespace ondrel
