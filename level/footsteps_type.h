#pragma once

// The surfaces that a footstep can sound on.
enum class FootstepsType { Concrete = 0, Carpet = 1, Water_Shallow = 2, Water_Deep = 3, Gravel = 4, Metal = 5 };
