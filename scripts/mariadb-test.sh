# A throw-away MariaDB server on a loopback port for the tests of the MySQL copy.
# mariadb_start exports TOVRELT_TEST_MYSQL_HOST/PORT/USER/PASSWORD/DB; mariadb_stop ends it.
mariadb_start() {
    if ! command -v mariadbd >/dev/null && [[ ! -x /usr/sbin/mariadbd ]]; then
        echo "mariadb: server not installed, MySQL tests will be skipped"
        return 0
    fi
    MARIADB_DIR="$(mktemp -d /tmp/tovrelt-mariadb.XXXXXX)"
    chmod 755 "$MARIADB_DIR"
    local user_opt=()
    [[ $(id -u) -eq 0 ]] && { chown mysql:mysql "$MARIADB_DIR" 2>/dev/null || true; user_opt=(--user=mysql); }
    mariadb-install-db --no-defaults "${user_opt[@]}" --datadir="$MARIADB_DIR/data" \
        --auth-root-authentication-method=normal >"$MARIADB_DIR/install.log" 2>&1
    # A loopback port another program holds makes the server give up: try a few.
    local attempt up=""
    for attempt in 1 2 3 4 5; do
        MARIADB_PORT="${TOVRELT_TEST_MYSQL_PORT:-33$((RANDOM % 90 + 10))}"
        /usr/sbin/mariadbd --no-defaults "${user_opt[@]}" --datadir="$MARIADB_DIR/data" \
            --socket="$MARIADB_DIR/sock" --pid-file="$MARIADB_DIR/pid" \
            --port="$MARIADB_PORT" --bind-address=127.0.0.1 --skip-grant-tables=0 \
            --log-error="$MARIADB_DIR/error.log" &
        local pid=$!
        for _ in $(seq 1 150); do
            if mariadb --no-defaults -uroot --socket="$MARIADB_DIR/sock" -e 'select 1' >/dev/null 2>&1; then
                up=1
                break
            fi
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.2
        done
        [[ -n "$up" ]] && break
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [[ -z "$up" ]]; then
        echo "mariadb: the server did not start (see $MARIADB_DIR/error.log), MySQL tests will be skipped"
        return 0
    fi
    mariadb --no-defaults -uroot --socket="$MARIADB_DIR/sock" <<SQL
CREATE DATABASE IF NOT EXISTS tovrelt_test;
CREATE USER IF NOT EXISTS 'tovrelt'@'127.0.0.1' IDENTIFIED BY 'tovrelt-test';
GRANT ALL ON tovrelt_test.* TO 'tovrelt'@'127.0.0.1';
FLUSH PRIVILEGES;
SQL
    export TOVRELT_TEST_MYSQL_HOST=127.0.0.1 TOVRELT_TEST_MYSQL_PORT="$MARIADB_PORT" \
        TOVRELT_TEST_MYSQL_USER=tovrelt TOVRELT_TEST_MYSQL_PASSWORD=tovrelt-test TOVRELT_TEST_MYSQL_DB=tovrelt_test
    echo "mariadb: listening on 127.0.0.1:$MARIADB_PORT"
}

mariadb_stop() {
    [[ -n "${MARIADB_DIR:-}" ]] || return 0
    [[ -f "$MARIADB_DIR/pid" ]] && kill "$(cat "$MARIADB_DIR/pid")" 2>/dev/null || true
    for _ in $(seq 1 50); do [[ -f "$MARIADB_DIR/pid" ]] || break; sleep 0.2; done
    rm -rf "$MARIADB_DIR"
}
