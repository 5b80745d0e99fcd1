#pragma once
// Stores on a PostgreSQL server: the connection named by a URI, the
// session's settings, the state of its transaction, and the one message a
// program shows when the server cannot be reached.
//
// On a server the four stores are the tables of one database. The SQL the
// record sets write for the store files runs there as it stands but for the
// case-insensitive collation, which the server knows under its own name
// (created with the tables).

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <QByteArray>
#include <QStringList>
#include <QVariant>

#include <string>
#include <vector>

namespace vantora::db::server {

// Sets host, port, user, password, database and options of a QPSQL
// connection from a URI: "postgresql://user[:password]@host[:port]/dbname",
// with host, port, user, password and dbname also accepted as query
// parameters ("?host=/run/postgresql" names a socket folder); other query
// parameters pass to the client library. An "Error: ..." text when the URI
// cannot be read, else empty.
std::string configure(QSqlDatabase& db, const std::string& uri);

// Opens a QPSQL connection under `name` to the database of a URI and sets up
// its session (lock wait, quiet notices). On failure an "Error: ..." text
// (the URI shown without password) for a missing driver or an unreadable
// URI, or the client library's reason with `unreachable` set when the
// server refused or did not answer; the connection then stays added but
// closed.
struct Opened {
    std::string error;
    bool unreachable = false;
};
Opened open(const QString& name, const std::string& uri);
// The session settings of an open connection (after a reconnect too).
bool setUpSession(QSqlDatabase& db);

// The SQL of the store files adapted to the server: the names of tables and
// columns written without quotes take their exact case, and the caseless
// collation its server name.
QString adapt(const QString& sql);

// Appends one row to the text of a COPY: values separated by tabs, text
// escaped as COPY reads it, numbers exactly.
void appendCopyRow(QByteArray& data, const std::vector<QVariant>& values);
// Sends rows of one table in one COPY on the connection; the server's
// error, or empty.
QSqlError copyRows(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                   const QByteArray& data);

// Whether the connection's transaction failed and will only roll back.
bool transactionFailed(const QSqlDatabase& db);
// Whether the connection to the server is broken. With `look`, first reads
// what the server sent meanwhile, so that a connection it ended while idle
// (a restart, an administrator) is noticed before the next statement.
bool connectionLost(const QSqlDatabase& db, bool look = false);
// Whether an error is a wait for a row lock that ran out.
bool lockTimedOut(const QSqlError& error);

// The once-per-outage message: the first report after the server was
// reached shows "Error: the database server ... cannot be reached ...";
// later ones count as errors without a message until reached() is called.
void reportUnreachable(const std::string& uri, const std::string& why);
void reached();
// False from a report of an unreachable server until it is reached again.
bool reachable();

} // namespace vantora::db::server
