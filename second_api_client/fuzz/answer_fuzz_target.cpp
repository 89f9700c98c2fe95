// Fuzz entry: arbitrary bytes as the body of a successful answer, under two content types and
// for every kind of answer. Whatever the input, the converter ends in a value or a failure; a
// transfer object that decodes must write, and what it writes must read and write again to the
// same JSON once the first write has settled defaults (an unknown enumeration value is written
// as null and reads back as the field's default).
#include "second_api_client/custom_json_decoder.h"
#include "second_api_client/generated_mapping.h"
#include "second_api_client/json_serializable_converter.h"
#include "second_api_client/models/attachment.h"
#include "second_api_client/models/list_folders_response.h"
#include "second_api_client/models/reaction_summary.h"
#include "second_api_client/models/text_model.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using Json = nlohmann::ordered_json;

namespace {

const GeneratedMapping& mapping()
{
    static GeneratedMapping registered;
    static const bool filled = [] {
        registered.putIfAbsent<Attachment>();
        registered.putIfAbsent<ListFoldersResponse>();
        registered.putIfAbsent<Folder>();
        registered.putIfAbsent<TextModel>();
        registered.putIfAbsent<ReactionSummary>();
        return true;
    }();
    (void)filled;
    return registered;
}

// write(read(write(x))) settles after one round.
template <class T> void checkSettles(const T& decoded)
{
    auto first = decoded.toJson();
    if (!first) {
        std::abort(); // nothing these objects can read is unwritable
    }
    auto reread = T::fromJson(*first);
    if (!reread) {
        std::abort();
    }
    auto second = reread->toJson();
    auto settled = T::fromJson(*second);
    if (!second || !settled) {
        std::abort();
    }
    auto third = settled->toJson();
    if (!third || *third != *second || !(*settled == *reread) ||
        settled->hash() != reread->hash()) {
        std::abort();
    }
}

template <class T>
void decodeAs(const JsonSerializableConverter& converter, const api_client::RawResponse& raw)
{
    auto one = converter.convertResponse(raw, AnswerType::of<T>());
    if (one && wire::isSet(one->body)) {
        checkSettles(wire::RecordAccess::wrap<T>(std::get<wire::RecordRef>(one->body)));
    }
    auto list = converter.convertResponse(raw, AnswerType::of<wire::List<T>>());
    if (list && wire::isSet(list->body)) {
        for (const T& item : wire::List<T>(std::get<wire::ListRef>(list->body))) {
            checkSettles(item);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CustomJsonDecoder decoder(mapping());
    static const JsonSerializableConverter converter(&decoder);
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const char* contentType :
         {"application/json; charset=latin1", "text/plain; charset=utf-16"}) {
        api_client::RawResponse raw;
        raw.statusCode = 200;
        raw.body = JsonSerializableConverter::bodyText(bytes, QString::fromLatin1(contentType));
        decodeAs<Attachment>(converter, raw);
        decodeAs<ListFoldersResponse>(converter, raw);
        decodeAs<TextModel>(converter, raw);
        decodeAs<ReactionSummary>(converter, raw);
        for (const AnswerType& plain : {AnswerType::of<bool>(), AnswerType::of<QString>(),
                                        AnswerType::of<wire::JsonValue>(), AnswerType::map()}) {
            auto answer = converter.convertResponse(raw, plain);
            if (!answer) {
                (void)answer.error().toString();
            }
        }
    }
    return 0;
}
