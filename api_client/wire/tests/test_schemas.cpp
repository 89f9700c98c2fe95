#include "api_client/wire/tests/test_schemas.h"

namespace ondrel::wire::testing {
ONDREL_WIRE_ENUM_DEFINE(TestDirection)
ONDREL_WIRE_ENUM_DEFINE(TestKeywordEnum)
ONDREL_WIRE_NUMERIC_ENUM_DEFINE(TestNumericEnum)
ONDREL_WIRE_RECORD_DEFINE(TestInner)
ONDREL_WIRE_RECORD_DEFINE(TestSummary)
ONDREL_WIRE_RECORD_DEFINE(TestOuter)
ONDREL_WIRE_RECORD_DEFINE(TestPaging)
ONDREL_WIRE_RECORD_DEFINE(TestKinds)
} // namespace ondrel::wire::testing
