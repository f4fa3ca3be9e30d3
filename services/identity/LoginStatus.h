/*
 * The two connection states that login back ends report on a change.
 */
#pragma once

namespace TesmaroSystem {

enum class LoginStatus { Connected = 0, Disconnected = 1 };

}  // namespace TesmaroSystem
