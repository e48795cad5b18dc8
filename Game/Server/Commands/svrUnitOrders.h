// The players' orders that set a unit moving or stop it, as the network player receives them in the
// game: move, patrol, stop and follow. Each reads its packet's fields, finds the unit, counts the order
// for the unit's owner and acts only on a unit of the sender; a refused order answers the sender with a
// message and still answers true, so that it never costs the sender its connection. A read past the
// packet throws kaNetPacket_ReadBeyondPacketException to the network player.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Common/Net/NetPoint.h"

class kaNetPacket;
class kaServerUnit;
class svrPlayer;
class svrServer;

namespace svrUnitOrders {

// Seconds that an aircraft takes to land, or to lift off before a new order.
constexpr float kLiftOffSeconds = 3.0f;

// A cell from the wire, held within the server's map.
UnitCell ClampIntoMap(const svrServer& server, NetPoint point);
// A unit inside a building or vehicle: the orders that move it, or send it against or into another
// unit, wait until it is out, so that it never acts from inside nor enters a second container.
bool IsInsideAnother(const kaServerUnit& unit);
// An aircraft landing or lifting off takes no order.
bool IsManoeuvring(const kaServerUnit& unit);
// An aircraft standing on the ground lifts off before anything else.
void LiftOffFirst(kaServerUnit& unit);
// A turret stays silently where it is; any other unit that cannot move tells the sender so.
bool RefusesToMove(kaServerUnit& unit, svrPlayer& sender);

// PackUnitMoveRequest: the unit runs to the cell.
bool Move(svrServer& server, svrPlayer& sender, kaNetPacket& packet);
// PackUnitPatrolRequest: between the cell and where the unit stands.
bool Patrol(svrServer& server, svrPlayer& sender, kaNetPacket& packet);
// PackUnitStopRequest.
bool Stop(svrServer& server, svrPlayer& sender, kaNetPacket& packet);
// PackUnitFollowRequest.
bool Follow(svrServer& server, svrPlayer& sender, kaNetPacket& packet);

} // namespace svrUnitOrders
