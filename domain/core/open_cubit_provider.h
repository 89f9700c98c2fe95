#pragma once

#include "domain/core/ondrel_cubit.h"

namespace ondrel {

// The open-controller count, as the send queue reports it ("open_cubits").
class OpenCubitProvider
{
public:
    virtual ~OpenCubitProvider() = default;
    virtual int openCubitCount() const = 0;
};

class OndrelCubitProvider final : public OpenCubitProvider
{
public:
    int openCubitCount() const override { return OndrelCubitBase::openCubitCount(); }
};

} // namespace ondrel
