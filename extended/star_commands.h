// The commands of the fixed stars and the world map.
#pragma once

namespace extended {

// "e", "E", "Z", "z", "l": false for any other key.
bool starCommand(char key);

}  // namespace extended
