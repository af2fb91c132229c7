// The hardware queries, answered by the simulated PC's display adapter,
// memory, mouse driver and DOS.
#include "platform/pc.h"

#include "platform/sim/machine_internals.h"

namespace platform {

Registers CallVideoBios(Registers in) {
    return sim::internal::VideoBios(sim::Machine(), in);
}

std::uint8_t BiosDataByte(std::uint16_t offset) {
    return sim::internal::BiosDataByte(sim::Machine(), offset);
}

std::uint8_t ReadPort(std::uint16_t port) {
    return sim::internal::ReadPort(sim::Machine(), port);
}

std::uint16_t InterruptVectorOffset(std::uint8_t vector) {
    return sim::internal::InterruptVectorOffset(sim::Machine(), vector);
}

Registers CallMouseDriver(Registers in, const std::uint8_t* buffer) {
    return sim::internal::CallMouseDriver(sim::Machine(), in, buffer);
}

std::uint8_t DosMajorVersion() {
    return sim::Machine().dosMajorVersion;
}

}  // namespace platform
