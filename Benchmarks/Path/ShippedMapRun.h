// The map's path search on the shipped test map crowded with standing units: the mean search that finds
// a path, and the mean search for a goal that units or walls close in, which must fail cheaply.
#pragma once

// The process's exit code: 0 when the map loads and every walled-in goal gives no path.
int RunShippedMap();
