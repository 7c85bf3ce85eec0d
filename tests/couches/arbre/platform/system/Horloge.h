#pragma once

namespace platform {

int Secondes();

} // namespace platform
