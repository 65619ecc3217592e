#pragma once
// The PostgreSQL database a benchmark measures on, on the server QV_PG_PORT names (the one
// scripts/pg-server.sh starts, whose role quorvanta can make databases): the server's port, its
// ODBC connection string, and the database made anew, empty.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/ado/Connection.h"

namespace bench {

// The port of the server; none, and benchmark `name` says it measures nothing, where QV_PG_PORT
// is not set.
inline const char* PostgresPort(const char* name) {
    const char* port = std::getenv("QV_PG_PORT");
    if (port && *port) return port;
    std::printf("%s: no PostgreSQL server (QV_PG_PORT is not set); nothing measured\n", name);
    return nullptr;
}

inline std::string PostgresConnectionString(const std::string& port, const std::string& database) {
    return "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + port + ";Database=" + database +
           ";UID=quorvanta;PWD=quorvanta-test";
}

// Drops database `database` where it is, makes it anew and returns a connection to it.
inline std::shared_ptr<ado::Connection> FreshPostgresDatabase(const std::string& port, const std::string& database) {
    auto admin = ado::Connection::Create();
    admin->Open(PostgresConnectionString(port, "postgres"));
    admin->Execute("DROP DATABASE IF EXISTS " + database);
    admin->Execute("CREATE DATABASE " + database);
    admin->Close();
    auto db = ado::Connection::Create();
    db->Open(PostgresConnectionString(port, database));
    return db;
}

}  // namespace bench
