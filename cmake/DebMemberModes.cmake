# Run by cpack after it has made a .deb. CPack writes the modes of the .deb's ar members
# (debian-binary, control.tar.*, data.tar.*) from the files it made for them, so they follow the
# builder's umask: under umask 0002 they are 0664 and the same sources give other bytes. Every
# member gets 0644 in its header, as dpkg-deb writes it.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.deb$")
    execute_process(
      COMMAND perl -e [=[
        my $path = shift;
        open(my $deb, '+<:raw', $path) or die "$path: $!\n";
        my $magic;
        read($deb, $magic, 8) == 8 && $magic eq "!<arch>\n" or die "$path: not an ar archive\n";
        my $offset = 8;
        while (read($deb, my $header, 60) == 60) {
          substr($header, 58, 2) eq "`\n" or die "$path: broken member header at $offset\n";
          my $size = substr($header, 48, 10) + 0;
          seek($deb, $offset + 40, 0);
          print $deb sprintf('%-8s', '100644');
          $offset += 60 + $size + ($size % 2);
          seek($deb, $offset, 0);
        }
        close($deb) or die "$path: $!\n";
      ]=] ${package}
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
