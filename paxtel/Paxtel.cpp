// The SMS gateway client library.
