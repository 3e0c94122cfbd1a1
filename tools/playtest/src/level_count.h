#pragma once
// How many levels the packaged content holds.
namespace playtest {
int LevelCount();
}
