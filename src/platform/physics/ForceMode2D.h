#pragma once

namespace lancers {

// Force acts over the next physics step (newtons); Impulse changes velocity at once (N·s).
enum class ForceMode2D { Force, Impulse };

}  // namespace lancers
