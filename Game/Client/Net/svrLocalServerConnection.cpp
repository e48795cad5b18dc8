/*
 * Hands out the one endpoint made in the constructor; the accept count decides whether the
 * destructor still has to release it.
 */
#include "svrLocalServerConnection.h"

svrLocalServerConnection::svrLocalServerConnection() : serverEnd(new svrLocalClientConnection()) {}

svrLocalServerConnection::~svrLocalServerConnection() {
    if (accepts == 0)
        serverEnd->Release();
}

bool svrLocalServerConnection::Connect(svrIClientConnection* attached) {
    client = attached;
    accepts = 0;
    return serverEnd->SetPeer(attached);
}

svrIClientConnection* svrLocalServerConnection::Accept() {
    ++accepts;
    return serverEnd;
}
